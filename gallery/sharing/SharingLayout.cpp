/*
 * Turns a menu status, the screen's shape, the tutorial flag and the presence of a next picture
 * into a choice for each button. It starts from empty entries and fills in only those a status
 * decides, so a missing assignment means "leave the button alone", not "hide it".
 */
#include "gallery/sharing/SharingLayout.h"

SharingLayout SharingLayout::For(SharingMenuStatus status, bool wide, bool tutorial, bool hasNextImage) {
    SharingLayout layout;
    switch (status) {
    case SharingMenuStatus::AlreadyStarted:
        if (wide) {
            layout.continueButton = false;
            layout.restart = false;
            layout.goToGallery = false;
            layout.continueMini = true;
            layout.checksNextImage = true;
            // Without a next picture this is false, which hides the button, unlike an empty entry.
            layout.nextMini = hasNextImage;
            layout.restartColored = true;
            layout.confirmPager = true;
        } else {
            // The narrow form leaves continueMini, restartColored and goToGallery empty.
            layout.nextMini = false;
            layout.confirmPager = false;
            layout.restart = true;
            layout.continueButton = true;
        }
        layout.close = true;
        break;
    case SharingMenuStatus::FinishColoring:
        layout.continueButton = false;
        layout.restart = false;
        layout.continueMini = false;
        layout.restartColored = !tutorial;
        layout.goToGallery = !tutorial;
        // In the tutorial the pager's entry stays empty instead of becoming false.
        if (!tutorial) {
            layout.confirmPager = true;
        }
        // This is the one status that hides the close button.
        layout.close = false;
        break;
    case SharingMenuStatus::CompleteImage:
        if (wide) {
            layout.continueButton = false;
            layout.restart = false;
            layout.continueMini = false;
            layout.goToGallery = true;
            layout.restartColored = true;
            layout.confirmPager = true;
            layout.checksNextImage = true;
            layout.nextMini = hasNextImage;
        } else {
            layout.continueButton = false;
            layout.nextMini = false;
            layout.confirmPager = false;
            layout.restart = true;
        }
        layout.close = true;
        break;
    case SharingMenuStatus::ShareImage:
        layout.restart = false;
        layout.nextMini = false;
        layout.confirmPager = false;
        layout.continueButton = true;
        layout.close = true;
        break;
    case SharingMenuStatus::PremiumImage:
        // All entries stay empty, so the buttons keep their state.
        break;
    }
    return layout;
}
