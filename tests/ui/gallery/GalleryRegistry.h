#pragma once

#include "GalleryEntry.h"

#include <QList>

namespace lirn::test {

QList<GalleryEntry> analyticsChartsGallery();
QList<GalleryEntry> analyticsGallery();
QList<GalleryEntry> componentsGallery();
QList<GalleryEntry> dashboardGallery();
QList<GalleryEntry> focusGallery();
QList<GalleryEntry> focusHistoryGallery();
QList<GalleryEntry> listAndDatePickerGallery();
QList<GalleryEntry> tasksGallery();
QList<GalleryEntry> goalsGallery();
QList<GalleryEntry> habitsGallery();
QList<GalleryEntry> settingsGallery();

// Every view of the gallery; each area adds one line here.
QList<GalleryEntry> galleryEntries();

} // namespace lirn::test
