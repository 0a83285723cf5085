/*
 * Turns the text of an export file into armature data and works out a track's pose at a given
 * tick. The nesting depth is checked before the JSON parser runs. Within an armature the bones are
 * built first, because the parent checks and the keyframes' default poses need them. Results
 * gather in a local list that reaches the caller only when the whole document has passed, so one
 * rejected armature rejects the file. poseAt relies on tracks being sorted by frame, which the
 * parsing sees to.
 */
#include "engine/platform/armature_data.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/base/int_range.h"
#include "engine/platform/atomic_file.h"

namespace engine::armature {

namespace {

using nlohmann::json;

// A value of another type counts as absent: "x": "5" gives the fallback and does not throw.
float number(const json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

// A count of ticks or a drawing order: 0 when absent, the nearest int when the file's number lies
// beyond the int range.
int wholeNumber(const json& j, const char* key) {
    return clampToInt(static_cast<double>(number(j, key, 0.f)));
}

std::string text(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The base differs by caller: a bone starts from the default pose, a keyframe from its bone's
// pose. For a bone with y 10, a keyframe that only says "x": 3 gets x 3 and y 10.
Pose poseOf(const json& j, const Pose& base) {
    return Pose{number(j, "x", base.x),
                number(j, "y", base.y),
                number(j, "rotation", base.rotation),
                number(j, "scaleX", base.scaleX),
                number(j, "scaleY", base.scaleY),
                number(j, "opacity", base.opacity)};
}

// True when no array or object of the document lies deeper than `limit` levels. The parser itself
// keeps its own stack, but a value is copied and compared by recursion: a file nested deeper would
// run it out of stack.
bool nestsWithin(const std::string& source, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string. Brackets inside strings never reach the depth count.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, [[1]] passes and [[[1]]] fails at its third bracket.
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

float lerp(float a, float b, float k) {
    return a + (b - a) * k;
}

}  // namespace

const BoneData* ArmatureData::bone(const std::string& n) const {
    for (const BoneData& b : bones)
        if (b.name == n) return &b;
    return nullptr;
}

namespace {
bool parseDocument(const std::string& source, std::vector<std::shared_ptr<const ArmatureData>>& out,
                   std::string& error);
}  // namespace

bool parseExportFile(const std::string& source, std::vector<std::shared_ptr<const ArmatureData>>& out,
                     std::string& error) {
    out.clear();
    // The readers above absorb many wrong types, but value() throws for some: a "loop" of 1
    // instead of true ends in the handler below.
    try {
        return parseDocument(source, out, error);
    } catch (const nlohmann::json::exception& e) {
        // A value of the wrong type somewhere.
        out.clear();
        error = e.what();
        return false;
    }
}

namespace {
bool parseDocument(const std::string& source, std::vector<std::shared_ptr<const ArmatureData>>& out,
                   std::string& error) {
    if (!nestsWithin(source, kMaxDocumentDepth)) {
        error = "nested deeper than " + std::to_string(kMaxDocumentDepth) + " levels";
        return false;
    }
    // The last argument turns parse exceptions off, so bad syntax comes back as a discarded value.
    const json doc = json::parse(source, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return false;
    }
    auto list = doc.find("armatures");
    if (list == doc.end() || !list->is_array() || list->empty()) {
        error = "no \"armatures\" list";
        return false;
    }
    const float frameRate = number(doc, "frameRate", 24.f);
    if (frameRate <= 0.f) {
        error = "frameRate must be above 0";
        return false;
    }
    std::vector<std::shared_ptr<const ArmatureData>> parsed;
    for (const json& a : *list) {
        if (!a.is_object()) continue;
        auto data = std::make_shared<ArmatureData>();
        data->name = text(a, "name");
        data->frameRate = frameRate;
        if (data->name.empty()) {
            error = "an armature has no name";
            return false;
        }
        for (const json& b : a.value("bones", json::array())) {
            if (!b.is_object()) continue;
            BoneData bone;
            bone.name = text(b, "name");
            bone.parent = text(b, "parent");
            bone.display = text(b, "display");
            bone.pose = poseOf(b, Pose{});
            bone.z = wholeNumber(b, "z");
            bone.anchorX = number(b, "anchorX", 0.5f);
            bone.anchorY = number(b, "anchorY", 0.5f);
            // Parents and tracks refer to bones by name, so names must be unique. The lookup sees
            // the bones added so far, which makes the second of two equal names the one that
            // fails.
            if (bone.name.empty() || data->bone(bone.name)) {
                error = "armature \"" + data->name + "\" has a bone without a name or twice the same name";
                return false;
            }
            data->bones.push_back(bone);
        }
        // Runs once all bones are in, so a child may be listed before its parent.
        for (const BoneData& bone : data->bones) {
            if (!bone.parent.empty() && !data->bone(bone.parent)) {
                error =
                    "bone \"" + bone.name + "\" names a parent that is not a bone: \"" + bone.parent + "\"";
                return false;
            }
            // A bone must not be its own ancestor: the bones would hold each other.
            const BoneData* up = &bone;
            // Without a loop, a chain climbs at most size - 1 times, so arriving at size steps
            // proves one. If a and b name each other, the climb goes a, b, a and stops at steps ==
            // 2. A null `up` means some ancestor names an unknown parent; that ancestor's own turn
            // in the outer loop reports it.
            for (size_t steps = 0; up && !up->parent.empty(); ++steps) {
                if (steps >= data->bones.size()) {
                    error = "bone \"" + bone.name + "\" is its own ancestor";
                    return false;
                }
                up = data->bone(up->parent);
            }
        }
        for (const json& m : a.value("movements", json::array())) {
            if (!m.is_object()) continue;
            MovementData movement;
            movement.name = text(m, "name");
            movement.duration = std::max(0, wholeNumber(m, "duration"));
            movement.loop = m.value("loop", false);
            // Held in a named value: items() only refers to the object it iterates.
            const json tracks = m.value("tracks", json::object());
            for (auto& [boneName, frames] : tracks.items()) {
                const BoneData* bone = data->bone(boneName);
                // A track for an unknown bone is skipped without failing the file.
                if (!bone || !frames.is_array()) continue;
                std::vector<KeyFrame> track;
                for (const json& f : frames) {
                    if (!f.is_object()) continue;
                    KeyFrame k;
                    k.frame = wholeNumber(f, "frame");
                    k.pose = poseOf(f, bone->pose);
                    if (f.contains("display") && f["display"].is_string())
                        k.display = f["display"].get<std::string>();
                    k.tween = f.value("tween", true);
                    track.push_back(std::move(k));
                }
                // A stable sort keeps keyframes of the same tick in file order, and poseAt then
                // settles on the later one.
                std::stable_sort(track.begin(), track.end(),
                                 [](const KeyFrame& x, const KeyFrame& y) { return x.frame < y.frame; });
                // An empty track is not stored, because poseAt would answer it with the default
                // pose and not the bone's.
                if (!track.empty()) movement.tracks[boneName] = std::move(track);
            }
            if (movement.name.empty()) {
                error = "armature \"" + data->name + "\" has a movement without a name";
                return false;
            }
            // The key is read before the assignment moves the contents out. A later movement of
            // the same name replaces the earlier one.
            data->movements[movement.name] = std::move(movement);
        }
        parsed.push_back(data);
    }
    out = std::move(parsed);
    return true;
}
}  // namespace

// `display` is set to point into the track, so it is valid only while the track lives unchanged.
// It stays null when no keyframe reached so far names a display.
Pose poseAt(const std::vector<KeyFrame>& track, float frame, const std::string*& display) {
    display = nullptr;
    if (track.empty()) return Pose{};
    // Ends on the last keyframe at or before `frame`, or on the first one when `frame` lies before
    // it.
    size_t i = 0;
    while (i + 1 < track.size() && static_cast<float>(track[i + 1].frame) <= frame) ++i;
    // A display carries over until a later keyframe names another, so the latest one up to i is
    // taken.
    for (size_t k = 0; k <= i; ++k)
        if (track[k].display) display = &*track[k].display;
    const KeyFrame& a = track[i];
    // Past this return `frame` lies strictly between two keyframes, so the division below cannot
    // be by zero.
    if (frame <= static_cast<float>(a.frame) || i + 1 == track.size() || !a.tween) return a.pose;
    // For keyframes at 0 with y 0 and at 12 with y 6, frame 3 gives k = 3 / 12 = 0.25 and y = 1.5.
    const KeyFrame& b = track[i + 1];
    // In floats: two keyframes can lie further apart than an int holds.
    const float k =
        (frame - static_cast<float>(a.frame)) / (static_cast<float>(b.frame) - static_cast<float>(a.frame));
    // Rotation is mixed as a plain number, without taking the shorter way round: halfway from 350
    // to 10 is 180.
    return Pose{lerp(a.pose.x, b.pose.x, k),
                lerp(a.pose.y, b.pose.y, k),
                lerp(a.pose.rotation, b.pose.rotation, k),
                lerp(a.pose.scaleX, b.pose.scaleX, k),
                lerp(a.pose.scaleY, b.pose.scaleY, k),
                lerp(a.pose.opacity, b.pose.opacity, k)};
}

}  // namespace engine::armature
