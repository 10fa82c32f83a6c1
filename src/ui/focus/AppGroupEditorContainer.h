#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace lirn {

class AppGroupEditorState;

// The box the new-group editor sits in below the group chips: tile fill, 12 px inside, rounded
// 10. It follows the state's isCreatingGroup: the editor is built when it opens and fades in,
// and fades out and is destroyed when it closes, so each opening starts from the state alone.
class AppGroupEditorContainer : public QWidget
{
    Q_OBJECT

public:
    using Builder = std::function<QWidget*()>;

    static constexpr int kPadding = 12;
    static constexpr qreal kCornerRadius = 10;

    AppGroupEditorContainer(AppGroupEditorState* state, Builder editor, QWidget* parent = nullptr);

    // The built editor; null while closed.
    QWidget* editor() const { return m_editor; }
    qreal opacity() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();
    void setOpacity(qreal opacity);

    QPointer<AppGroupEditorState> m_state;
    Builder m_build;
    QVBoxLayout* m_layout = nullptr;
    qreal m_opacity = 1;
    QPointer<QWidget> m_editor;
};

} // namespace lirn
