#pragma once

#include "GalleryEntry.h"

#include <QList>

namespace lirn::test {

QList<GalleryEntry> componentsGallery();
QList<GalleryEntry> dashboardGallery();
QList<GalleryEntry> listAndDatePickerGallery();
QList<GalleryEntry> settingsGallery();

// Every view of the gallery; each area adds one line here.
QList<GalleryEntry> galleryEntries();

} // namespace lirn::test
