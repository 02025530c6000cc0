#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/nodes/Node.h"

namespace engine {

class Dictionary;
class Texture2D;

// A gravity-style particle emitter: particles leave the node's origin (spread by the position
// variance) at an angle and speed, fall with gravity, change size and colour over their life
// and die. Particles live in the node's own space, so they move with it. Settings come from a
// particle property list (the usual keys: maxParticles, duration, particleLifespan, angle,
// speed, gravityx/y, start/finish colour and size, each with its variance, textureFileName) or
// from defaults. Without a texture each particle is a filled square.
class ParticleSystem : public Node {
public:
    // An endless gentle fountain of small white squares.
    static ParticleSystem* create();
    // Settings from a property list (package-relative or absolute); null when it cannot be read.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithTotalParticles(unsigned int count);

    ParticleSystem() = default;
    ~ParticleSystem() override;

    bool initWithTotalParticles(unsigned int count);
    bool initWithFile(const std::string& plistFile);
    bool initWithDictionary(Dictionary* settings, const std::string& folder);

    // Emission: on at creation; stopping lets the living particles finish.
    void stopSystem();
    void resetSystem();
    bool isActive() const { return active_; }
    // Removes the node from its parent once it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool on) { autoRemoveOnFinish_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    unsigned int getParticleCount() const { return static_cast<unsigned int>(particles_.size()); }
    unsigned int getTotalParticles() const { return totalParticles_; }
    void setTotalParticles(unsigned int count);
    // Seconds of emission; negative for ever.
    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    float getEmissionRate() const { return emissionRate_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    Texture2D* getTexture() const { return texture_; }
    void setTexture(Texture2D* texture);
    void setGravity(const Point& g) { gravity_ = g; }
    const Point& getGravity() const { return gravity_; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& renderer) override;

private:
    struct Particle {
        Point position;
        Point velocity;
        float color[4];
        float deltaColor[4];
        float size;
        float deltaSize;
        float rotation;
        float deltaRotation;
        float timeToLive;
    };
    struct Range {
        float value = 0;
        float variance = 0;
    };

    void addParticle();
    float random(const Range& r);

    std::vector<Particle> particles_;
    unsigned int totalParticles_ = 0;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    float duration_ = -1;
    float elapsed_ = 0;
    float emissionRate_ = 0;
    float emitCounter_ = 0;
    uint32_t seed_ = 0x2545F491u;

    Range life_{1.0f, 0.25f};
    Range angle_{90, 20};
    Range speed_{60, 10};
    Point gravity_{0, -30};
    Point positionVariance_{4, 0};
    Range startSize_{6, 2};
    Range finishSize_{2, 0};
    Range startSpin_;
    Range finishSpin_;
    Range startColor_[4] = {{1, 0}, {1, 0}, {1, 0}, {1, 0}};
    Range finishColor_[4] = {{1, 0}, {1, 0}, {1, 0}, {0, 0}};
    Texture2D* texture_ = nullptr;
};

}  // namespace engine
