#pragma once

#include <string>

#include "engine/nodes/LayerColor.h"

// The snapshot dialog: the picture "snap.png" of the cache folder tilted in a photo frame, with
// Save (a dated copy in the "Tembolaria" folder), Share (the copy, posted to the social network)
// and Close. Every button deletes "snap.png" and closes the dialog. One view for the whole run,
// built anew each time it shows.
class SnapShotView : public engine::LayerColor {
public:
    static constexpr const char* kPictureName = "snap.png";
    static constexpr const char* kSavedToast = "Snapshot successfully saved to Tembolaria folder.";
    static constexpr const char* kNotSavedToast = "The snapshot could not be saved.";

    static SnapShotView* getInstance();
    static void destroyInstance();
    static bool exists();

    bool init() override;

    // Plays the camera sound, builds the dialog and answers the view for the HUD to add.
    SnapShotView* showScreenShotAlert();
    void showAlert();
    void saveButtonAction();
    void shareButtonAction();
    void closeButtonAction();
    // Copies the whole file through a temporary file beside the target; true only when every byte
    // was written and the copy renamed into place.
    static bool copyFile(const char* from, const char* to);
    void shareUpdatedImage();

    // Where the copies go: the cache path cut before its first "/Android" (shared storage on a
    // device), plus "/Tembolaria".
    static std::string copyFolderFor(const std::string& cachePath);
    float getFrameScale() const { return frameScale; }

private:
    SnapShotView() = default;

    // Makes the copy's folder and the dated copy; the copy's path, or "" when it failed.
    std::string makeCopy();
    void cleanUp();
    void closeView();

    float frameScale = 1;
};
