/*
 * Casts a ray, dabs the first acceptable canvas hit in the order RaycastAll returns them, and logs
 * the attempt as a stroke whether or not it painted.
 */
#include "platform/painting/PointerPainter.h"

#include "engine/physics/Physics.h"
#include "platform/painting/PaintCanvas.h"

namespace Platform::Painting {

bool PointerPainter::PaintAlong(const Engine::Ray& ray, float maxDistance) {
    PaintStroke stroke{ray, maxDistance, {}, {0.0f, 0.0f}};
    for (const auto& hit : Engine::Physics::RaycastAll(ray, maxDistance, Engine::Physics::kAllLayers)) {
        Engine::Collider* collider = hit.collider.Get();
        if (!collider || hit.triangleIndex < 0) continue;
        const auto canvas = collider->GetComponent<PaintCanvas>();
        // The last test matters when an object has several colliders: a hit counts only on the
        // collider the canvas itself reports.
        if (canvas == nullptr || !canvas->IsActiveAndEnabled() || !canvas->IsPrepared() ||
            canvas->Collider().Get() != collider)
            continue;
        canvas->Dab(hit.textureCoord, brushSize, brushColor);
        stroke.canvas = canvas;
        stroke.textureCoord = hit.textureCoord;
        break;
    }
    // Read before the push below moves the stroke away.
    const bool painted = stroke.canvas != nullptr;
    strokes_.push_back(std::move(stroke));
    return painted;
}

} // namespace Platform::Painting
