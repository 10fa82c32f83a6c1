#include "GalleryFixture.h"
#include "GalleryRegistry.h"
#include "support/FakeClock.h"
#include "ui/components/CustomDatePicker.h"
#include "ui/components/DatePickerPopover.h"
#include "ui/components/DraggableList.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/Symbols.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace lirn::test {

namespace {

const QStringList kTaskTitles{
    QStringLiteral("Write the weekly review"), QStringLiteral("Call the dentist"),
    QStringLiteral("Plan the sprint"),         QStringLiteral("Water the plants"),
    QStringLiteral("Read chapter four"),
};

// A task-like row: a circle, a title, and a hairline below unless it is the last row.
class DemoRow : public QWidget
{
public:
    DemoRow(const QString& title, bool isDragging, bool isLast)
        : m_dragging(isDragging)
        , m_last(isLast)
    {
        setFixedHeight(36);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(34, 0, 12, 0);
        layout->addWidget(new StyledLabel(title, TextStyles::plain(12)));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), Theme::resolve(m_dragging ? Theme::kControlFill : Theme::kCardFill));
        Symbols::paint(painter, QRectF(12, (height() - 14) / 2.0, 14, 14), QStringLiteral("circle"), 14,
                       Theme::resolve(Theme::kMutedText));
        if (!m_last) {
            painter.fillRect(QRectF(34, height() - 1, width() - 34, 1), Theme::resolve(Theme::kHairline));
        }
    }

private:
    bool m_dragging;
    bool m_last;
};

// The list with room around it, so that a dragged row's copy can show beyond the list's edges.
QWidget* taskList(bool midDrag)
{
    auto* frame = new QWidget;
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 12, 0, 24);
    auto* list = new DraggableList(
        0, 10,
        [](int index, bool isDragging, bool isLast) {
            return new DemoRow(kTaskTitles.value(index), isDragging, isLast);
        },
        [](const QStringList&) {}, frame);
    list->setItems({"review", "dentist", "sprint", "plants", "reading"});
    layout->addWidget(list);
    if (midDrag) {
        // Once the list stands in its window: "Call the dentist" dragged down between the third
        // and the fourth row.
        QTimer::singleShot(0, list, [list] { list->handleDragChanged(QStringLiteral("dentist"), 1, 100); });
    }
    return frame;
}

QWidget* field(std::optional<QDateTime> date, bool showTime)
{
    return new CustomDatePicker(date, showTime, QStringLiteral("Set due date"));
}

QWidget* popover(std::optional<QDateTime> date, bool showTime)
{
    auto value = std::make_shared<std::optional<QDateTime>>(date);
    // Embedded in the gallery's page, the popup draws as a plain child.
    return new DatePickerPopover([value] { return *value; },
                                 [value](const std::optional<QDateTime>& written) { *value = written; },
                                 showTime, [] {});
}

} // namespace

QList<GalleryEntry> listAndDatePickerGallery()
{
    const QString area = QStringLiteral("components");
    return {
        {area, "DraggableList", "idle", QSize(300, 0), [](GalleryFixture&) { return taskList(false); }},
        {area, "DraggableList", "mid-drag", QSize(300, 0), [](GalleryFixture&) { return taskList(true); }},
        {area, "CustomDatePicker", "empty", QSize(260, 0),
         [](GalleryFixture&) { return field(std::nullopt, true); }},
        {area, "CustomDatePicker", "date", QSize(260, 0),
         [](GalleryFixture&) { return field(localTime(2026, 2, 18), true); }},
        {area, "CustomDatePicker", "date-time", QSize(260, 0),
         [](GalleryFixture&) { return field(localTime(2026, 2, 18, 15, 30), true); }},
        {area,
         "DatePickerPopover",
         "date",
         {},
         [](GalleryFixture&) { return popover(localTime(2026, 2, 18), false); }},
        {area,
         "DatePickerPopover",
         "time-on",
         {},
         [](GalleryFixture&) { return popover(localTime(2026, 2, 18, 15, 30), true); }},
        {area,
         "DatePickerPopover",
         "time-off",
         {},
         [](GalleryFixture&) { return popover(std::nullopt, true); }},
    };
}

} // namespace lirn::test
