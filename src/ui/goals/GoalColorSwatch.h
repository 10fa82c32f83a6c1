#pragma once

#include <QAbstractButton>

namespace lirn {

// One colour of the goal palette: a 26 px circle in the colour, with a white ring inside its edge
// while it is the chosen one, and a hairline edge while not where the colour alone would not stand
// out from the panel. A click chooses it.
class GoalColorSwatch : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int kSide = 26;

    explicit GoalColorSwatch(const QString& hex, QWidget* parent = nullptr);

    QString hex() const { return m_hex; }
    bool isRinged() const { return m_ringed; }
    void setRinged(bool ringed);

    QSize sizeHint() const override { return QSize(kSide, kSide); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_hex;
    bool m_ringed = false;
};

} // namespace lirn
