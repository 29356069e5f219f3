/*
 * Re-aims its object every frame, so a moving target stays faced.
 */
#include "game/visuals/LookAt.h"

void LookAt::Update() {
    if (_toLookAt) GetTransform()->LookAt(*_toLookAt);
}
