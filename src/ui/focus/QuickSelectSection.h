#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;

namespace lirn {

class FlowLayout;
class FocusSessionPresetStore;
class IconButton;
class QuickSelectButton;
class StyledLabel;

// "Quick Select" of the start sheet: the saved session names as chips that fill the session name,
// a row to add a name, and the hint while there is none. The typed name and whether the row is
// open last as long as the sheet.
class QuickSelectSection : public QWidget
{
    Q_OBJECT

public:
    // onSelect gets a preset's name as stored.
    QuickSelectSection(QPointer<FocusSessionPresetStore> store, std::function<void(const QString&)> onSelect,
                       QWidget* parent = nullptr);

    bool isAddingPreset() const { return m_isAddingPreset; }
    // Opens or closes the add row; an opened row's field takes the focus a moment later.
    void togglePresetEntry();
    // Saves the typed name, trimmed; an empty one is ignored and the row stays open.
    void addPreset();

    IconButton* toggleButton() const { return m_toggle; }
    QLineEdit* presetField() const { return m_field; }
    QPushButton* addButton() const { return m_add; }
    StyledLabel* hint() const { return m_hint; }
    QList<QuickSelectButton*> chips() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setAddingPreset(bool adding);
    void rebuildChips();
    void refresh();

    QPointer<FocusSessionPresetStore> m_store;
    std::function<void(const QString&)> m_onSelect;
    bool m_isAddingPreset = false;
    IconButton* m_toggle = nullptr;
    QWidget* m_addRow = nullptr;
    QLineEdit* m_field = nullptr;
    QPushButton* m_add = nullptr;
    StyledLabel* m_hint = nullptr;
    QWidget* m_chipArea = nullptr;
    FlowLayout* m_flow = nullptr;
};

} // namespace lirn
