/*
 * Joins every area's entries into one list, in this fixed order, which the gallery test runs
 * through.
 */
#include "GalleryRegistry.h"

namespace lirn::test {

QList<GalleryEntry> galleryEntries()
{
    QList<GalleryEntry> entries;
    entries += analyticsChartsGallery();
    entries += componentsGallery();
    entries += dashboardGallery();
    entries += focusGallery();
    entries += focusHistoryGallery();
    entries += listAndDatePickerGallery();
    entries += tasksGallery();
    entries += goalsGallery();
    entries += habitsGallery();
    entries += analyticsGallery();
    entries += settingsGallery();
    return entries;
}

} // namespace lirn::test
