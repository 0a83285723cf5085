#pragma once

#include "engine/nodes/draw_node.h"

// A shuttlecock above the top of the screen shows as an arrow on the top edge, over the spot where it
// will come back into sight (its flight continued under gravity from where it is, at its speed). It
// reads the match's shuttle when it is drawn and moves nothing, so matches play the same with or
// without it. A child of the match scene.
class AxShuttleMarker : public engine::DrawNode {
  public:
    static AxShuttleMarker* create();

    // Where the marker's arrow points, in scene points, when the shuttle at (x, y) moving at (vx, vy)
    // points a second under gravity g (points/s², downwards positive) is above `top`; nothing shows
    // otherwise. Kept inside [margin, width - margin].
    static bool markerX(float x, float y, float vx, float vy, float g, float top, float width, float& out);

    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform,
               bool parentDirty) override;
    bool isShowing() const { return m_bShowing; }
    float getMarkerX() const { return m_fShownX; }

    AxShuttleMarker() = default;

  private:
    void place(float x, float top);

    bool m_bShowing = false;
    float m_fShownX = -1.f;
};
