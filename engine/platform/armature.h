#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/nodes/node.h"
#include "engine/platform/armature_data.h"

namespace engine {

class Armature;

enum class MovementEventType { Start, Complete, LoopComplete };

using SEL_MovementEventCallFunc = void (Ref::*)(Armature*, MovementEventType, const std::string&);
#define movementEvent_selector(_SELECTOR) static_cast<engine::SEL_MovementEventCallFunc>(&_SELECTOR)
using MovementEventCallback = std::function<void(Armature*, MovementEventType, const std::string&)>;

// Armatures by name, read from export files (the format is described in armature_data.h).
class ArmatureDataManager {
  public:
    static ArmatureDataManager* getInstance();
    static void destroyInstance();

    // Adds the sprite frames of `plistPath` (texture `imagePath`) to the sprite-frame cache and the
    // armatures of `configPath`. A missing or malformed file logs and adds nothing from it.
    void addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                             const std::string& configPath);
    // Only the armatures (their pictures must be in the sprite-frame cache).
    bool addArmatureFile(const std::string& configPath);
    std::shared_ptr<const armature::ArmatureData> getArmatureData(const std::string& name) const;
    void removeArmatureFileInfo(const std::string& configPath);

  private:
    ArmatureDataManager() = default;
    std::map<std::string, std::shared_ptr<const armature::ArmatureData>> m_armatures;
    std::map<std::string, std::vector<std::string>> m_files;  // config path -> armature names
};

// Plays the movements of one armature. Time advances while the armature runs; events go to the
// callback on the tick they happen: Start on the first tick of a movement, LoopComplete each time a
// looping movement wraps, Complete once when a movement that does not loop reaches its end (it
// then holds its last pose). The callback may start another movement.
class ArmatureAnimation {
  public:
    explicit ArmatureAnimation(Armature& owner) : m_owner(owner) {}

    // loop: -1 as the movement says, 0 once, 1 for ever. durationTo is taken for callers that pass
    // it; movements start from their first pose without blending. An unknown name logs and changes
    // nothing.
    void play(const std::string& movement, int durationTo = -1, int loop = -1);
    void playByIndex(int index, int durationTo = -1, int loop = -1);
    void stop();
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    bool isPlaying() const { return m_playing && !m_paused; }
    bool isComplete() const { return m_complete; }
    const std::string& getCurrentMovementID() const { return m_movementName; }
    std::vector<std::string> getMovementNames() const;
    void setSpeedScale(float scale) { m_speedScale = scale; }
    float getSpeedScale() const { return m_speedScale; }
    // The current position in ticks of the movement.
    float getCurrentFrame() const { return m_frame; }

    void setMovementEventCallFunc(Ref* target, SEL_MovementEventCallFunc selector);
    void setMovementEventCallback(const MovementEventCallback& callback) { m_callback = callback; }

    void update(float dt);

  private:
    void emit(MovementEventType type);

    Armature& m_owner;
    const armature::MovementData* m_movement = nullptr;
    std::string m_movementName;
    float m_frame = 0.f;
    float m_speedScale = 1.f;
    bool m_loop = false;
    bool m_playing = false, m_paused = false, m_complete = false, m_startPending = false;
    unsigned m_playSerial = 0;
    Ref* m_target = nullptr;
    SEL_MovementEventCallFunc m_selector = nullptr;
    MovementEventCallback m_callback;
};

// A skeleton of bones drawn with sprite frames, posed by its movements. Its bones are child nodes
// (a bone node holds its display sprite and its child bones).
class Armature : public Node {
  public:
    // nullptr (and a log line) when no armature of that name was loaded.
    static Armature* create(const std::string& name);
    using Node::init;
    bool init(const std::string& name);
    ~Armature() override;

    ArmatureAnimation* getAnimation() { return m_animation.get(); }
    const std::string& getArmatureName() const { return m_data->name; }
    // The node of a bone; nullptr when there is none of that name.
    Node* getBone(const std::string& name) const;

    void onEnter() override;
    void update(float dt) override;

    // Puts every bone in its pose at `frame` of `movement` (nullptr: the setup pose).
    void applyPose(const armature::MovementData* movement, float frame);
    const armature::ArmatureData& data() const { return *m_data; }

    Armature() = default;

  private:
    struct Bone {
        const armature::BoneData* data = nullptr;
        Node* node = nullptr;     // child of the armature or of the parent bone
        Node* display = nullptr;  // a Sprite, or nullptr
        std::string shownFrame;
    };
    void showDisplay(Bone& bone, const std::string& frameName);

    std::shared_ptr<const armature::ArmatureData> m_data;
    std::unique_ptr<ArmatureAnimation> m_animation;
    std::vector<Bone> m_bones;
};

}  // namespace engine
