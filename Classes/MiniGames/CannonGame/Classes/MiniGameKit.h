#pragma once

#include <initializer_list>
#include <string>

#include <box2d/box2d.h>

#include "engine/base/Point.h"
#include "engine/base/Size.h"

namespace engine {
class Animate;
class Node;
class Sprite;
}  // namespace engine

// Small shared pieces of the cannon act: window tests, the point-metre scale, static bodies with
// one polygon, frame animations and sounds.
namespace minigame {

constexpr float kPointsPerMetre = 32.0f;
constexpr float kMetresPerPoint = 0.03125f;

engine::Size winSize();
// Windows above 480 x 320 use doubled vertices and the -hd sheets.
bool largeWindow();

inline b2Vec2 toMetres(const engine::Point& p) { return b2Vec2(p.x * kMetresPerPoint, p.y * kMetresPerPoint); }
inline engine::Point toPoints(const b2Vec2& v) { return engine::Point(v.x * kPointsPerMetre, v.y * kPointsPerMetre); }

struct Material {
    float density;
    float friction;
    float restitution;
};

// A static body at `position` (metres) with one polygon fixture; vertices are doubled when `doubled`.
// The sprite becomes the body's user data. Polygons outside 3 to 8 vertices make no body.
b2Body* createStaticPolygon(b2World* world, const b2Vec2& position, float angle, std::initializer_list<b2Vec2> vertices,
                            bool doubled, const Material& material, engine::Sprite* sprite);
// The sprite a body carries, or null.
engine::Sprite* spriteOf(b2Body* body);
void destroyBody(b2World* world, b2Body*& body);

// An animation of the sheet frames `pattern` (one %d, optionally %0Nd) from `from` to `to`;
// frames missing from the cache are skipped.
engine::Animate* frameAnimation(const char* pattern, int from, int to, float delay);
std::string frameName(const char* pattern, int n);
// A sprite of a sheet frame; an empty sprite (with a log line) when the frame is missing.
engine::Sprite* frameSprite(const std::string& name);

unsigned int playEffect(const std::string& path);

}  // namespace minigame
