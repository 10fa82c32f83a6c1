#pragma once

#include <QSize>
#include <QString>

#include <functional>
#include <ostream>

class QWidget;

namespace lirn::test {

class GalleryFixture;

// One view in one state: rendered light and dark as <area>/<view>-<state>-<light|dark>.png.
struct GalleryEntry
{
    QString area;
    QString view;
    QString state;
    // The size the app's window gives the view (GallerySizes); a width alone: a column of that
    // width, the view as tall as it wants to be there; empty: a kit demo at its own size.
    QSize size;
    std::function<QWidget*(GalleryFixture&)> build;
    // What can only be done once the view stands in its window (a scroll to the end, a hover).
    std::function<void(QWidget*)> prepareShown = {};
    // One flat surface by design (a placeholder): not failed as blank.
    bool blankByDesign = false;
};

// Names the entry in GoogleTest's output.
inline void PrintTo(const GalleryEntry& entry, std::ostream* out)
{
    *out << (entry.area + QLatin1Char('/') + entry.view + QLatin1Char('-') + entry.state).toStdString();
}

} // namespace lirn::test
