#include "GalleryRegistry.h"

namespace lirn::test {

QList<GalleryEntry> galleryEntries()
{
    QList<GalleryEntry> entries;
    entries += analyticsChartsGallery();
    entries += componentsGallery();
    entries += dashboardGallery();
    entries += listAndDatePickerGallery();
    entries += analyticsGallery();
    return entries;
}

} // namespace lirn::test
