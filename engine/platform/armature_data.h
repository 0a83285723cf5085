#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The skeletal-animation export file ("*.ExportJson"), a JSON document of this form:
//
//   {
//     "version": 1,
//     "frameRate": 24,                        // keyframe ticks per second (default 24)
//     "armatures": [ {
//       "name": "giftboxAnim",
//       "bones": [                            // in drawing order unless "z" says otherwise
//         { "name": "box", "parent": "",      // "" or absent: a root bone
//           "display": "giftbox_box.png",     // sprite-frame name; "" or absent: nothing drawn
//           "x": 0, "y": 0,                   // points, in the parent bone's space (y up)
//           "rotation": 0,                    // degrees clockwise
//           "scaleX": 1, "scaleY": 1, "opacity": 255, "z": 0,
//           "anchorX": 0.5, "anchorY": 0.5 }  // of the display
//       ],
//       "movements": [ {
//         "name": "Animation2",
//         "duration": 24,                     // ticks
//         "loop": true,
//         "tracks": {                         // by bone name; bones without a track keep their pose
//           "box": [ { "frame": 0, "y": 0 }, { "frame": 12, "y": 6, "rotation": 3 },
//                    { "frame": 24, "y": 0, "tween": false, "display": "giftbox_open.png" } ]
//         } } ]
//     } ]
//   }
//
// A keyframe gives any of x, y, rotation, scaleX, scaleY, opacity and display; what it leaves out
// is the bone's pose from "bones". Between a keyframe and the next, numbers move linearly unless
// the first says "tween": false (then they hold). The display of the last keyframe reached shows.
namespace engine::armature {

struct Pose {
    float x = 0.f, y = 0.f, rotation = 0.f, scaleX = 1.f, scaleY = 1.f, opacity = 255.f;
};

struct BoneData {
    std::string name;
    std::string parent;
    std::string display;
    Pose pose;
    int z = 0;
    float anchorX = 0.5f, anchorY = 0.5f;
};

struct KeyFrame {
    int frame = 0;
    Pose pose;  // filled from the bone's pose where the file says nothing
    std::optional<std::string> display;
    bool tween = true;
};

struct MovementData {
    std::string name;
    int duration = 0;
    bool loop = false;
    std::map<std::string, std::vector<KeyFrame>> tracks;  // sorted by frame
};

struct ArmatureData {
    std::string name;
    float frameRate = 24.f;
    std::vector<BoneData> bones;
    std::map<std::string, MovementData> movements;

    const BoneData* bone(const std::string& name) const;
};

// Parses an export file. Malformed documents give false and say why in `error`; nothing is kept.
bool parseExportFile(const std::string& json, std::vector<std::shared_ptr<const ArmatureData>>& out,
                     std::string& error);

// The pose of a track at `frame` (clamped to the track's ends) and the display to show.
Pose poseAt(const std::vector<KeyFrame>& track, float frame, const std::string*& display);

}  // namespace engine::armature
