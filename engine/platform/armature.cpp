/*
 * Loads skeleton data from export files and plays its movements on a tree of bone nodes.
 * ArmatureDataManager keeps parsed armatures by name; Armature::init looks one up, makes a node
 * for each of its bones and sets the rest pose. Armature::update then drives
 * ArmatureAnimation::update, which advances the frame position, has applyPose place the bones and
 * reports events. An event callback may start another movement or remove the armature, so the
 * order of steps around each event matters. Bone pictures come from SpriteFrameCache, so their
 * sheets should be loaded before the armature is created.
 */
#include "engine/platform/armature.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/platform/file_utils.h"

namespace engine {

namespace {
ArmatureDataManager* g_manager = nullptr;
// Tick lengths are floats: sixty ticks of 1/60 s are one second.
constexpr float kSlack = 1e-4f;
}  // namespace

// ---------------------------------------------------------------- data manager

ArmatureDataManager* ArmatureDataManager::getInstance() {
    if (!g_manager) g_manager = new ArmatureDataManager();
    return g_manager;
}

void ArmatureDataManager::destroyInstance() {
    delete g_manager;
    g_manager = nullptr;
}

void ArmatureDataManager::addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                                              const std::string& configPath) {
    // The sheet goes in first so that the bones' pictures can be found by name. A sheet that fails
    // to load does not stop the skeleton file from being read.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plistPath, imagePath);
    addArmatureFile(configPath);
}

bool ArmatureDataManager::addArmatureFile(const std::string& configPath) {
    // Screens load their armatures each time they open; the file is read once.
    if (m_files.count(configPath)) return true;
    std::string text;
    if (!FileUtils::getInstance()->getContents(configPath, text)) {
        logWarning("armature: cannot read \"%s\"", configPath.c_str());
        return false;
    }
    std::vector<std::shared_ptr<const armature::ArmatureData>> parsed;
    std::string error;
    if (!armature::parseExportFile(text, parsed, error)) {
        logWarning("armature: \"%s\" is malformed: %s", configPath.c_str(), error.c_str());
        return false;
    }
    // The file is recorded only once it has parsed, so an unreadable or malformed one is tried
    // again on the next call.
    std::vector<std::string>& names = m_files[configPath];
    for (auto& a : parsed) {
        names.push_back(a->name);
        // A later armature of the same name replaces the earlier one here. Armatures already built
        // keep the data they started with through their shared pointer.
        m_armatures[a->name] = a;
    }
    return true;
}

std::shared_ptr<const armature::ArmatureData> ArmatureDataManager::getArmatureData(
    const std::string& name) const {
    auto it = m_armatures.find(name);
    return it == m_armatures.end() ? nullptr : it->second;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& configPath) {
    auto it = m_files.find(configPath);
    if (it == m_files.end()) return;
    // Living armatures are not affected, since they share ownership of their data. Sprite frames
    // loaded along with the file stay in their own cache.
    for (const std::string& n : it->second) m_armatures.erase(n);
    m_files.erase(it);
}

// ---------------------------------------------------------------- animation

void ArmatureAnimation::play(const std::string& name, int /*durationTo*/, int loop) {
    // An unknown name leaves the current movement running as it was.
    auto it = m_owner.data().movements.find(name);
    if (it == m_owner.data().movements.end()) {
        logWarning("armature: \"%s\" has no movement \"%s\"", m_owner.getArmatureName().c_str(),
                   name.c_str());
        return;
    }
    m_movement = &it->second;
    m_movementName = name;
    // A negative loop takes the movement's own setting, 0 plays once and a positive value repeats.
    m_loop = loop < 0 ? m_movement->loop : loop > 0;
    m_frame = 0.f;
    m_playing = true;
    m_paused = false;
    m_complete = false;
    // The Start event waits for the next update, so a callback set just after play still hears it.
    m_startPending = true;
    // update compares this number before and after the Start event to notice that a callback
    // called play, even for the same movement.
    ++m_playSerial;
    // The first pose is set at once, so the old one is not shown until the next update.
    m_owner.applyPose(m_movement, 0.f);
}

void ArmatureAnimation::playByIndex(int index, int durationTo, int loop) {
    const auto names = getMovementNames();
    // The index counts in the order getMovementNames returns.
    if (index < 0 || index >= static_cast<int>(names.size())) {
        logWarning("armature: \"%s\" has no movement number %d", m_owner.getArmatureName().c_str(), index);
        return;
    }
    play(names[static_cast<size_t>(index)], durationTo, loop);
}

void ArmatureAnimation::stop() {
    m_playing = false;
    // A Start event not yet sent is dropped. The bones stay in the pose they last had.
    m_startPending = false;
}

std::vector<std::string> ArmatureAnimation::getMovementNames() const {
    std::vector<std::string> names;
    for (const auto& [name, m] : m_owner.data().movements) names.push_back(name);
    return names;
}

void ArmatureAnimation::setMovementEventCallFunc(Ref* target, SEL_MovementEventCallFunc selector) {
    m_target = target;
    m_selector = selector;
}

void ArmatureAnimation::emit(MovementEventType type) {
    const std::string name = m_movementName;  // the callback may start another movement
    if (m_target && m_selector) (m_target->*m_selector)(&m_owner, type, name);
    // Both handlers are called when both are set, the selector first. The second still gets the
    // name of the movement the event is about, even if the first has started another.
    if (m_callback) m_callback(&m_owner, type, name);
}

void ArmatureAnimation::update(float dt) {
    if (!m_playing || m_paused || !m_movement) return;
    const unsigned serial = m_playSerial;
    // Keep the armature alive through callbacks that remove it.
    RefPtr<Armature> keep(&m_owner);
    if (m_startPending) {
        // Cleared before the event goes out: if the callback calls play, that sets the flag again
        // for the new movement, and clearing it afterwards would lose its Start event.
        m_startPending = false;
        emit(MovementEventType::Start);
        // The callback started another movement or stopped this one, so this tick's time must not
        // be added to it.
        if (serial != m_playSerial || !m_playing) return;
    }
    // At 24 frames a second and normal speed, a tick of 1/60 s moves 0.4 frames, so positions fall
    // between whole frames.
    m_frame += dt * m_owner.data().frameRate * m_speedScale;
    const float duration = static_cast<float>(m_movement->duration);
    if (m_frame + kSlack >= duration) {
        // A looping movement of zero length ends like one that plays once, since fmod by zero
        // gives no usable position.
        if (m_loop && duration > 0.f) {
            // With a duration of 30, position 30.5 wraps to about 0.5. The slack is added here
            // too: 29.99995 would otherwise stay put and count as a second loop end on the next
            // tick. A long tick that passes several ends still sends one LoopComplete.
            m_frame = std::fmod(m_frame + kSlack, duration);
            m_owner.applyPose(m_movement, m_frame);
            emit(MovementEventType::LoopComplete);
            return;
        }
        m_frame = duration;
        // The state is settled before the event, and nothing is written after it, so a callback
        // may call play without having its new movement overwritten.
        m_playing = false;
        m_complete = true;
        m_owner.applyPose(m_movement, m_frame);
        emit(MovementEventType::Complete);
        return;
    }
    m_owner.applyPose(m_movement, m_frame);
}

// ---------------------------------------------------------------- armature

Armature* Armature::create(const std::string& name) {
    return createAutoreleased<Armature>(name);
}

Armature::~Armature() = default;

bool Armature::init(const std::string& name) {
    m_data = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!m_data) {
        logWarning("armature: no armature named \"%s\" was loaded", name.c_str());
        return false;
    }
    m_animation = std::make_unique<ArmatureAnimation>(*this);
    m_cascadeOpacity = true;
    m_cascadeColor = true;
    m_bones.resize(m_data->bones.size());
    for (size_t i = 0; i < m_data->bones.size(); ++i) {
        Bone& bone = m_bones[i];
        // Points into the shared data, which m_data keeps alive.
        bone.data = &m_data->bones[i];
        bone.node = Node::create();
        bone.node->setName(bone.data->name);
        bone.node->setCascadeOpacityEnabled(true);
        bone.node->setCascadeColorEnabled(true);
    }
    // Parents come before or after their children in the file; hook them up once all exist.
    for (Bone& bone : m_bones) {
        Node* parent = bone.data->parent.empty() ? this : getBone(bone.data->parent);
        parent->addChild(bone.node, bone.data->z);
        showDisplay(bone, bone.data->display);
    }
    // A null movement means the rest pose, so the armature looks right before anything is played.
    applyPose(nullptr, 0.f);
    return true;
}

Node* Armature::getBone(const std::string& name) const {
    for (const Bone& b : m_bones)
        if (b.data->name == name) return b.node;
    return nullptr;
}

void Armature::showDisplay(Bone& bone, const std::string& frameName) {
    // applyPose calls this for every bone, so an unchanged picture returns early. A named frame
    // that has no sprite yet is looked up again each time and appears once its sheet is loaded.
    if (frameName == bone.shownFrame && (bone.display || frameName.empty())) return;
    bone.shownFrame = frameName;
    if (frameName.empty()) {
        // The sprite is hidden, not removed, so it can be used again when the bone next shows a
        // picture.
        if (bone.display) bone.display->setVisible(false);
        return;
    }
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) return;
    // The cast gives null while the bone has no display, so the first picture makes the sprite and
    // later ones only change its frame, keeping the anchor set at creation.
    if (auto* sprite = dynamic_cast<Sprite*>(bone.display)) {
        sprite->setDisplayFrame(frame);
    } else {
        sprite = Sprite::createWithSpriteFrame(frame);
        sprite->setAnchorPoint({bone.data->anchorX, bone.data->anchorY});
        // Below the bone's child bones, which are added at their own z.
        bone.node->addChild(sprite, -1);
        bone.display = sprite;
    }
    bone.display->setVisible(true);
}

void Armature::applyPose(const armature::MovementData* movement, float frame) {
    for (Bone& bone : m_bones) {
        // Starting from the rest pose sends bones without a track back to it, so nothing of an
        // earlier movement lingers.
        armature::Pose pose = bone.data->pose;
        const std::string* display = nullptr;
        if (movement) {
            auto track = movement->tracks.find(bone.data->name);
            if (track != movement->tracks.end()) pose = armature::poseAt(track->second, frame, display);
        }
        bone.node->setPosition(pose.x, pose.y);
        bone.node->setRotation(pose.rotation);
        bone.node->setScaleX(pose.scaleX);
        bone.node->setScaleY(pose.scaleY);
        // Clamped before the cast, or -5 would wrap to 251; 127.5 rounds to 128.
        bone.node->setOpacity(
            static_cast<uint8_t>(std::lround(std::fmin(255.f, std::fmax(0.f, pose.opacity)))));
        // When the track names no picture, the bone shows its default one.
        showDisplay(bone, display ? *display : bone.data->display);
    }
}

void Armature::onEnter() {
    Node::onEnter();
    // Time runs only from here on; a play call made earlier has set the first pose but not moved
    // it.
    scheduleUpdate();
}

void Armature::update(float dt) {
    m_animation->update(dt);
}

}  // namespace engine
