#include "ui/focus/AppGroupEditorContainer.h"

#include "ui/components/Animations.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/OpacityFade.h"
#include "ui/components/RoundedPaint.h"
#include "ui/components/Theme.h"
#include "ui/focus/AppGroupEditorState.h"

#include <QPainter>
#include <QVBoxLayout>

namespace lirn {

namespace {

const QString kFadeAnimation = QStringLiteral("fade");

} // namespace

AppGroupEditorContainer::AppGroupEditorContainer(AppGroupEditorState* state, Builder editor, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_build(std::move(editor))
{
    Theme::repaintOnAppearanceChange(this);
    m_layout = BoxLayouts::column(this, {kPadding, kPadding, kPadding, kPadding}, 10);
    setVisible(false);
    connect(state, &AppGroupEditorState::isCreatingGroupChanged, this, &AppGroupEditorContainer::follow);
    if (state->isCreatingGroup()) {
        follow();
    }
}

qreal AppGroupEditorContainer::opacity() const
{
    if (isHidden()) {
        return 0;
    }
    return m_opacity;
}

void AppGroupEditorContainer::follow()
{
    if (!m_state) {
        return;
    }
    const Motion fade = Motion::withSpring(0.35, 0.8);
    if (m_state->isCreatingGroup()) {
        if (!m_editor && m_build) {
            m_editor = m_build();
            if (m_editor) {
                m_editor->setParent(this);
                m_layout->addWidget(m_editor);
            }
        }
        const qreal from = opacity();
        setVisible(true);
        Animations::animateValue(this, kFadeAnimation, from, 1.0, fade,
                                 [this](const QVariant& value) { setOpacity(value.toReal()); });
        return;
    }
    Animations::animateValue(
        this, kFadeAnimation, opacity(), 0.0, fade,
        [this](const QVariant& value) { setOpacity(value.toReal()); },
        [this] {
            if (m_state && m_state->isCreatingGroup()) {
                return;
            }
            setVisible(false);
            delete m_editor.data();
        });
}

void AppGroupEditorContainer::setOpacity(qreal opacity)
{
    // Opaque, the effect is off: it would render the editor offscreen at every change.
    m_opacity = std::clamp(opacity, 0.0, 1.0);
    OpacityFade::apply(this, m_opacity);
}

void AppGroupEditorContainer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    fillRoundedRect(painter, QRectF(rect()), kCornerRadius, Theme::resolve(Theme::kTileFill));
}

} // namespace lirn
