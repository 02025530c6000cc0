/*
 * Gives the act its window tests, its static physics bodies and its sprites and animations from
 * sheet frames. A body carries its sprite as a bare pointer, set in createStaticPolygon and read
 * back by spriteOf. Missing frames are tolerated: they are left out of an animation or replaced by
 * an empty sprite.
 */
#include "MiniGames/CannonGame/Classes/MiniGameKit.h"

#include <cstdio>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/sound/SoundEngine.h"

namespace minigame {

engine::Size winSize() { return engine::Director::getInstance()->getWinSize(); }

bool largeWindow() {
    // Both sides must be larger: 960 x 320 does not count as large.
    const engine::Size s = winSize();
    return s.width > 480 && s.height > 320;
}

b2Body* createStaticPolygon(b2World* world, const b2Vec2& position, float angle, std::initializer_list<b2Vec2> vertices,
                            bool doubled, const Material& material, engine::Sprite* sprite) {
    // Tested before the body is made, so a refused polygon leaves nothing behind in the world.
    if (!world || vertices.size() < 3 || vertices.size() > b2_maxPolygonVertices) return nullptr;
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = position;
    def.angle = angle;
    // No reference is taken, so the sprite must stay alive for as long as spriteOf may be used on
    // this body.
    def.userData.pointer = reinterpret_cast<uintptr_t>(sprite);
    b2Body* body = world->CreateBody(&def);
    std::vector<b2Vec2> points(vertices);
    if (doubled) {
        // Only the shape grows; the position stays as passed in.
        for (b2Vec2& v : points) v *= 2.0f;
    }
    b2PolygonShape shape;
    shape.Set(points.data(), static_cast<int32>(points.size()));
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = material.density;
    fixture.friction = material.friction;
    fixture.restitution = material.restitution;
    fixture.filter.categoryBits = 1;
    // The mask accepts all 16 categories, so whether two fixtures touch is decided by the other
    // one's mask.
    fixture.filter.maskBits = 0xFFFF;
    fixture.filter.groupIndex = 0;
    body->CreateFixture(&fixture);
    return body;
}

engine::Sprite* spriteOf(b2Body* body) {
    return body ? reinterpret_cast<engine::Sprite*>(body->GetUserData().pointer) : nullptr;
}

// Takes the caller's pointer by reference and nulls it, so a repeated call does nothing. Box2D
// forbids destroying bodies while the world is stepping, which rules out contact callbacks.
void destroyBody(b2World* world, b2Body*& body) {
    if (world && body) world->DestroyBody(body);
    body = nullptr;
}

std::string frameName(const char* pattern, int n) {
    // Names longer than 127 characters are cut off.
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, n);
    return buffer;
}

engine::Animate* frameAnimation(const char* pattern, int from, int to, float delay) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    std::vector<engine::SpriteFrame*> frames;
    // Both ends are included: 3 to 5 at a third of a second gives a one-second animation.
    for (int n = from; n <= to; ++n) {
        if (engine::SpriteFrame* frame = cache->spriteFrameByName(frameName(pattern, n))) frames.push_back(frame);
    }
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, delay);
    return engine::Animate::create(animation);
}

engine::Sprite* frameSprite(const std::string& name) {
    if (engine::SpriteFrameCache::getInstance()->spriteFrameByName(name)) {
        if (engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(name)) return s;
    }
    engine::log("MiniGame: sprite frame %s missing", name.c_str());
    return engine::Sprite::create();
}

unsigned int playEffect(const std::string& path) { return engine::SoundEngine::shared().playEffect(path, false); }

}  // namespace minigame
