#include "GalleryRegistry.h"

namespace lirn::test {

QList<GalleryEntry> galleryEntries()
{
    QList<GalleryEntry> entries;
    entries += componentsGallery();
    return entries;
}

} // namespace lirn::test
