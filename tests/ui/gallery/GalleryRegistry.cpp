#include "GalleryRegistry.h"

namespace lirn::test {

QList<GalleryEntry> galleryEntries()
{
    QList<GalleryEntry> entries;
    entries += componentsGallery();
    entries += dashboardGallery();
    entries += listAndDatePickerGallery();
    entries += settingsGallery();
    return entries;
}

} // namespace lirn::test
