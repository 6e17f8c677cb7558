#pragma once
// CreamScript: gives a station's cream nozzle the colour of the icing it pipes.
// The nozzle's child 0 has a mesh renderer with two material slots, child 1 one
// with a single slot.
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

class CreamScript : public platform::Behaviour {
 public:
  const char* ClassName() const override { return "CreamScript"; }

  // Puts `used` in both slots of child 0's renderer and in child 1's renderer (shared, not copied).
  void UpdateMateria(platform::MaterialPtr used);
};
