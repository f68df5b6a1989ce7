#pragma once
// Scene-file readers of the render components, the loading of the resources
// they name, and the per-frame particle simulation.
//
// Settings (every key optional; "enabled": false disables the component):
//   Camera:         "fieldOfView", "orthographic", "orthographicSize",
//                   "nearClip", "farClip", "rect": [x, y, w, h], "depth",
//                   "cullingMask": bits or "cullingLayers": [layer 0-31, …],
//                   "clearFlags": "skybox"|"solidColor"|"depthOnly"|"nothing",
//                   "backgroundColor": [r, g, b, a]
//   CameraFitWidth: "width" (world units the camera shows across its viewport)
//   ShapeLayout:   "variants": [{"maxAspect", "objects": {path: {"position",
//                   "scale", "rect"}}}] (see shape_layout.hpp)
//   MeshRenderer:   "mesh": "quad" | "cube" | "FBX/model#meshName" (a mesh of a
//                   model resource: the object named meshName, or the mesh of
//                   that name; without "#…" the model's first mesh),
//                   "materials": [material paths] (or "material": path)
//   SpriteRenderer: "sprite": texture path, "color", "size": [w, h], "materials"
//   TextMesh:       "text", "font", "fontSize", "characterSize", "lineSpacing",
//                   "anchor": "UpperLeft" … "LowerRight", "alignment":
//                   "Left"|"Center"|"Right", "color", "materials"
//   ParticleEmitter: "rate", "duration", "loop", "playOnAwake", "lifetime",
//                   "speed", "startSize", "startColor", "gravity",
//                   "spreadDegrees", "maxParticles", "materials"
// Names of choices match without regard to case. A value of the wrong kind
// is one log line and keeps the default (engine/core/json_read.hpp).
// Resource paths load at once through the RenderAssets of the RenderContext
// that the scene being read into provides; a missing resource, or a scene
// with no loader, is logged and the slot stays empty.
#include "engine/scene/scene_file.hpp"

namespace eng {

void registerRenderComponents(ComponentTypes& types);

// simulate(dt) of every enabled ParticleEmitter on objects active in the
// hierarchy; the world runs it once per frame.
void simulateParticles(Scene& scene, float dt);

}  // namespace eng
