#pragma once
// Makes a showroom show the chosen truck: either the chosen truck's model out
// of a set of models, or one material slot of this object's renderer painted
// with the chosen truck's material. Reads activeCharacter once, at start.

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ref.h"
#include "platform/render/material.h"

namespace tanker {

class LoadPlayer : public platform::Component {
public:
    // True paints a material, false shows a model.
    bool isMaterial = false;
    // The renderer on this object is a skinned mesh renderer (true) or a plain mesh renderer.
    bool isSkinMesh = false;
    int MaterialLayerNumber = 0;
    // One per truck, element n-1 for truck n.
    platform::CheckedArray<platform::MaterialPtr> materialToRender;
    platform::CheckedArray<platform::Ref<platform::GameObject>> objectsToRender;
    // Set by code: the copy of the renderer's materials being edited.
    platform::CheckedArray<platform::MaterialPtr> mats;

    void onStart() override;

    void loadObject();
    void loadMaterial();
};

}  // namespace tanker
