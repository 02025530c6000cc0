#pragma once

#include <string>

#include "engine/nodes/Layer.h"

class PlexaSprite;

// Kinds a layout node may be tagged with; stored by one constructor and read by nothing.
enum SpriteFileType { kSpriteFileNone = 0 };
enum SpriteModuleId { kSpriteModuleNone = 0 };
enum SpriteAnimId { kSpriteAnimNone = 0 };

// The scene node of one frame of a layout file: a layer bound once to the file and sized to the
// frame, into which renderFrame adds one sprite per module. Its origin is the frame's
// bottom-left corner, so a frame rectangle (x, y, w, h) lies from (x, H - y - h) to (x + w, H - y).
class PlexaCustomSprite : public engine::Layer {
  public:
    static PlexaCustomSprite* create();

    PlexaCustomSprite() = default;
    PlexaCustomSprite(SpriteFileType fileType, SpriteModuleId moduleId, SpriteAnimId animId);
    ~PlexaCustomSprite() override;

    // name: the layout without extension, e.g. "Alerts/questAlerts_optim". A missing file or
    // frame leaves the node (-1, -1) in size.
    void createSpriteForFileName(const std::string& name, int frame);
    // Adds the frame's module sprites; each call adds them again.
    void renderFrame(int frame);

    const std::string& getFileName() const { return fileName_; }

    // Borrowed from the cache, whose use count stands for this node.
    PlexaSprite* plexaSprite = nullptr;

  private:
    std::string fileName_;
    SpriteFileType fileType_ = kSpriteFileNone;
    SpriteModuleId moduleId_ = kSpriteModuleNone;
    SpriteAnimId animId_ = kSpriteAnimNone;
};
