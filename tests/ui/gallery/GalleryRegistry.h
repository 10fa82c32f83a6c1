#pragma once

#include "GalleryEntry.h"

#include <QList>

namespace lirn::test {

QList<GalleryEntry> componentsGallery();

// Every view of the gallery; each area adds one line here.
QList<GalleryEntry> galleryEntries();

} // namespace lirn::test
