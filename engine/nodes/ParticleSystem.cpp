/*
 * Emits, moves and paints simple particles held by value in one vector. Settings come from the
 * built-in defaults or from a property list, and the init methods derive the emission rate from
 * the pool size and the mean lifespan. While the node is in the running tree, update() adds new
 * particles, stops emission when the duration is over, steps the living ones and erases the dead,
 * and draw() paints what is left. Variance comes from one generator state, so the order of
 * random() calls is part of how an effect looks.
 */
#include "engine/nodes/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/base/Dictionary.h"
#include "engine/data/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/data/PropertyList.h"
#include "engine/render/Renderer.h"
#include "engine/base/String.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

constexpr unsigned int kMostParticles = 10000;

template <class F>
ParticleSystem* build(F&& init) {
    return autoreleasedIfInit(new ParticleSystem(), std::forward<F>(init));
}

// Falls back when the lookup yields no String, so a list may leave out a key and keep the
// setting's previous value.
float number(Dictionary* d, const std::string& key, float fallback) {
    auto* s = d->objectForKeyAs<String>(key);
    return s ? s->floatValue() : fallback;
}

// Clamping comes first because a colour can step slightly outside 0..1 in a particle's last frame;
// 0.5 gives 127.5, rounded to 128.
uint8_t channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

ParticleSystem* ParticleSystem::create() {
    return build([](ParticleSystem* p) { return p->initWithTotalParticles(50); });
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return build([&](ParticleSystem* p) { return p->initWithFile(plistFile); });
}

ParticleSystem* ParticleSystem::createWithTotalParticles(unsigned int count) {
    return build([&](ParticleSystem* p) { return p->initWithTotalParticles(count); });
}

ParticleSystem::~ParticleSystem() { safeRelease(texture_); }

bool ParticleSystem::initWithTotalParticles(unsigned int count) {
    setTotalParticles(count);
    // One pool's worth of particles per mean lifespan keeps the pool about full: 50 particles
    // living 1 second give 50 per second. The floor of 0.01 avoids a division by zero.
    emissionRate_ = static_cast<float>(totalParticles_) / std::max(life_.value, 0.01f);
    active_ = true;
    return true;
}

// Shrinking drops the newest particles, which sit at the end. The reserve means addParticle() does
// not reallocate, since update() calls it only below the limit. The emission rate is left as it
// is; the init methods set it after this call.
void ParticleSystem::setTotalParticles(unsigned int count) {
    totalParticles_ = std::min(count, kMostParticles);
    if (particles_.size() > totalParticles_) particles_.resize(totalParticles_);
    particles_.reserve(totalParticles_);
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    Dictionary* settings = PropertyList::dictionaryWithContentsOfFile(plistFile);
    if (!settings) {
        log("particles: cannot read %s", plistFile.c_str());
        return false;
    }
    std::size_t slash = plistFile.find_last_of('/');
    // The folder keeps its slash so a file name can be appended directly: "fx/fire.plist" gives
    // "fx/".
    return initWithDictionary(settings, slash == std::string::npos ? "" : plistFile.substr(0, slash + 1));
}

bool ParticleSystem::initWithDictionary(Dictionary* d, const std::string& folder) {
    if (!d) return false;
    // Value and variance fall back separately, each to what the system holds now, so a list may
    // override just one of them.
    auto range = [&](const std::string& key, const std::string& varianceKey, Range fallback) {
        return Range{number(d, key, fallback.value), number(d, varianceKey, fallback.variance)};
    };
    float count = number(d, "maxParticles", 50);
    // A negative count becomes 0 before the cast, as converting a negative float to unsigned is
    // undefined.
    setTotalParticles(count > 0 ? static_cast<unsigned int>(count) : 0);
    duration_ = number(d, "duration", -1);
    life_ = range("particleLifespan", "particleLifespanVariance", life_);
    angle_ = range("angle", "angleVariance", angle_);
    speed_ = range("speed", "speedVariance", speed_);
    gravity_ = Point(number(d, "gravityx", gravity_.x), number(d, "gravityy", gravity_.y));
    positionVariance_ = Point(number(d, "sourcePositionVariancex", positionVariance_.x),
                              number(d, "sourcePositionVariancey", positionVariance_.y));
    startSize_ = range("startParticleSize", "startParticleSizeVariance", startSize_);
    finishSize_ = range("finishParticleSize", "finishParticleSizeVariance", finishSize_);
    startSpin_ = range("rotationStart", "rotationStartVariance", startSpin_);
    finishSpin_ = range("rotationEnd", "rotationEndVariance", finishSpin_);
    const char* channels[4] = {"Red", "Green", "Blue", "Alpha"};
    for (int i = 0; i < 4; ++i) {
        std::string c = channels[i];
        startColor_[i] = range("startColor" + c, "startColorVariance" + c, startColor_[i]);
        finishColor_[i] = range("finishColor" + c, "finishColorVariance" + c, finishColor_[i]);
    }
    // Has to follow both the particle count and the lifespan, as it is worked out from the two.
    emissionRate_ = static_cast<float>(totalParticles_) / std::max(life_.value, 0.01f);

    std::string textureName = d->stringForKey("textureFileName");
    if (!textureName.empty()) {
        // The picture usually sits beside the list.
        std::string beside = folder + textureName;
        Texture2D* t = nullptr;
        if (!folder.empty() && FileUtils::getInstance()->isFileExist(beside)) {
            t = TextureCache::getInstance()->addImage(beside);
        } else {
            t = TextureCache::getInstance()->addImage(textureName);
        }
        setTexture(t);
    }
    active_ = true;
    return true;
}

// The reference held here is the one the destructor releases.
void ParticleSystem::setTexture(Texture2D* texture) { assignRetained(texture_, texture); }

// Only emission ends; update() still ages the living particles because that part does not depend
// on active_.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

// Living particles vanish at once. The generator's state is kept, so the new run differs in detail
// from the one before.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// A plain node's timers go on after onExit; unscheduling here freezes the particles while the node
// is outside the tree.
void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

// Spreads evenly over value ± variance: 60 with variance 10 gives 50 to 70. The state must not be
// zero, since xorshift would then return zero for ever.
float ParticleSystem::random(const Range& r) {
    // xorshift32: the same effect looks the same on every run.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    float unit = static_cast<float>(seed_) / 4294967295.0f * 2.0f - 1.0f;  // -1..1
    return r.value + r.variance * unit;
}

void ParticleSystem::addParticle() {
    Particle p{};
    p.timeToLive = std::max(random(life_), 0.0f);
    // The rates below divide by the lifetime, so a particle drawn with none is dropped.
    if (p.timeToLive <= 0) return;
    p.position = Point(random(Range{0, positionVariance_.x}), random(Range{0, positionVariance_.y}));
    // The angle runs anticlockwise from the right: 90 degrees at speed 60 gives a velocity of
    // about (0, 60), straight up.
    float a = random(angle_) * std::numbers::pi_v<float> / 180.0f;
    float v = random(speed_);
    p.velocity = Point(std::cos(a) * v, std::sin(a) * v);
    for (int i = 0; i < 4; ++i) {
        float start = std::clamp(random(startColor_[i]), 0.0f, 1.0f);
        float end = std::clamp(random(finishColor_[i]), 0.0f, 1.0f);
        p.color[i] = start;
        // Change is stored per second, so update() needs only a multiply by dt. A size going from
        // 6 to 2 over 2 seconds likewise gets -2.
        p.deltaColor[i] = (end - start) / p.timeToLive;
    }
    p.size = std::max(random(startSize_), 0.0f);
    p.deltaSize = (std::max(random(finishSize_), 0.0f) - p.size) / p.timeToLive;
    p.rotation = random(startSpin_);
    p.deltaRotation = (random(finishSpin_) - p.rotation) / p.timeToLive;
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (active_ && emissionRate_ > 0) {
        float interval = 1.0f / emissionRate_;
        emitCounter_ += dt;
        // Time left over is carried to the next step: at 50 per second the interval is 0.02, so a
        // dt of 0.05 emits two and leaves about 0.01. The counter drops even when addParticle()
        // adds nothing, so the loop ends.
        while (particles_.size() < totalParticles_ && emitCounter_ > interval) {
            addParticle();
            emitCounter_ -= interval;
        }
        // With the pool full, waiting time would pile up and burst out when particles die; at most
        // one interval is kept.
        if (particles_.size() >= totalParticles_) emitCounter_ = std::min(emitCounter_, interval);
        elapsed_ += dt;
        // Tested after emission, so a duration of 0 still emits for one step. A negative duration
        // never gets here.
        if (duration_ >= 0 && elapsed_ >= duration_) stopSystem();
    }
    for (Particle& p : particles_) {
        p.timeToLive -= dt;
        // Velocity changes before position, so this step's gravity already counts in the move.
        p.velocity += gravity_ * dt;
        p.position += p.velocity * dt;
        for (int i = 0; i < 4; ++i) p.color[i] += p.deltaColor[i] * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
    }
    // Erasing waits until the loop is done, as it would invalidate the iterators, and keeps the
    // survivors in order of age.
    std::erase_if(particles_, [](const Particle& p) { return p.timeToLive <= 0; });

    // Comes after the erase so that the step in which the last particle dies also removes the
    // node. A system still emitting stays even when empty.
    if (!active_ && particles_.empty() && autoRemoveOnFinish_ && getParent()) {
        unscheduleUpdate();
        // Still inside our own update: the pool keeps us alive until the frame ends.
        retain();
        autorelease();
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::draw(Renderer& renderer) {
    if (particles_.empty()) return;
    SDL_Texture* tex = texture_ ? texture_->sdlTexture(renderer) : nullptr;
    const uint8_t nodeOpacity = getDisplayedOpacity();
    for (const Particle& p : particles_) {
        float h = p.size / 2;
        if (h <= 0) continue;
        // The particle's alpha is scaled by the node's: 128 under a node opacity of 128 gives 64.
        Color4B color(channel(p.color[0]), channel(p.color[1]), channel(p.color[2]),
                      static_cast<uint8_t>(channel(p.color[3]) * nodeOpacity / 255));
        // Plain squares stay upright; rotation is applied only to textured particles.
        if (!tex) {
            renderer.drawSolidRect(Rect(p.position.x - h, p.position.y - h, p.size, p.size), color);
            continue;
        }
        // Particle rotation is clockwise in degrees, while the formula below turns anticlockwise
        // with y up, hence the minus.
        float r = -p.rotation * std::numbers::pi_v<float> / 180.0f;
        float c = std::cos(r), s = std::sin(r);
        auto corner = [&](float x, float y) { return Point(p.position.x + x * c - y * s, p.position.y + x * s + y * c); };
        Point corners[4] = {corner(-h, -h), corner(h, -h), corner(h, h), corner(-h, h)};
        // Corners go from bottom left anticlockwise. Texture v grows downwards, so the bottom
        // corners take v = 1.
        Point uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        renderer.drawTexturedQuad(tex, corners, uv, color);
    }
}

}  // namespace engine
