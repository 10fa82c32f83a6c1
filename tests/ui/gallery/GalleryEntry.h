#pragma once

#include <QSize>
#include <QString>

#include <functional>

class QWidget;

namespace lirn::test {

class GalleryFixture;

// One view in one state: rendered light and dark as <area>/<view>-<state>-<light|dark>.png.
struct GalleryEntry
{
    QString area;
    QString view;
    QString state;
    // The size to render at; empty: the view's size hint.
    QSize size;
    std::function<QWidget*(GalleryFixture&)> build;
    // One flat surface by design (a placeholder): not failed as blank.
    bool blankByDesign = false;
};

} // namespace lirn::test
