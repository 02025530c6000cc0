#pragma once

#include <SDL.h>

#include <vector>

namespace engine {

// Which draws of a frame on the window's target lie under an opaque picture drawn later in the
// same frame. Once a frame has drawn one large enough to matter, the next frame is visited twice:
// first probing (each draw is counted and where the opaque pictures fall is noted, nothing is
// drawn), then for real, when a draw wholly under a later opaque picture is skipped and a 1:1 draw
// partly under one is cut to the band that shows. Draws are told apart by their count, so both
// visits must ask for the same draws in the same order; frames without such a picture pay nothing.
class HiddenDraws {
public:
    // A new frame on a target this many pixels big.
    void newFrame(int width, int height);
    bool wantsProbe() const { return probeNext_; }
    void beginProbe();
    void endProbe();
    bool probing() const { return probing_; }

    // Counts a draw (on the window's target when onWindow) spanning these vertices in target
    // pixels; true when it is to be skipped: while probing, or when it is hidden.
    bool skip(const SDL_Vertex* v, int count, bool onWindow);
    // The draw just counted lays an opaque picture over dst, shown within the visible area.
    void noteCover(const SDL_FRect& dst, float x0, float y0, float x1, float y1);
    // Cuts the draw just counted, a 1:1 copy of `shown` to the whole-pixel rectangle dst, to what
    // later opaque pictures leave showing; false when nothing shows.
    bool trim(SDL_Rect& shown, SDL_FRect& dst) const;

private:
    struct Cover {
        int x0, y0, x1, y1;  // whole pixels it overwrites, end exclusive
        int draw;            // its draw's number in the frame
    };
    std::vector<Cover> covers_;
    int width_ = 0;
    int height_ = 0;
    int drawIndex_ = 0;  // draws on the window's target so far this visit
    int lastDraw_ = -1;  // the number of the draw under way
    bool probing_ = false;
    bool probed_ = false;     // this frame's probe has run
    bool sawCover_ = false;   // this frame drew an opaque picture large enough to hide others
    bool probeNext_ = false;  // the last frame did
};

}  // namespace engine
