#include "GalleryRegistry.h"

namespace lirn::test {

QList<GalleryEntry> galleryEntries()
{
    QList<GalleryEntry> entries;
    entries += analyticsChartsGallery();
    entries += componentsGallery();
    entries += dashboardGallery();
    entries += listAndDatePickerGallery();
    return entries;
}

} // namespace lirn::test
