/*
 * Named RGBA constants, with red, green, blue and alpha each written between 0 and 1 and grouped
 * by what they paint. They are inline constexpr, so the including sources share one definition and
 * can use them in constant expressions. One name can serve several shapes: the prop models take
 * their steel, concrete, glass, lamps and fence mesh from here, so a changed value shows wherever
 * that name is used.
 */
#pragma once
// The harbour town's palette: warm plaster and brick, sea blues, painted
// steel and the small bright colours of lamps and signs. Every builder takes
// its colours from here or from the level and truck files, so the town keeps
// one look.

#include "platform/render/colour.h"

namespace tanker::palette {

using platform::Colour;

// Vehicles.
inline constexpr Colour chassis{0.13f, 0.13f, 0.14f, 1.0f};
inline constexpr Colour chrome{0.78f, 0.8f, 0.84f, 1.0f};
inline constexpr Colour glass{0.16f, 0.24f, 0.33f, 1.0f};
// Props use this for their lit panels too, so a change here also shows on the pump's screen and
// the canopy's lamps.
inline constexpr Colour headLamp{1.0f, 0.96f, 0.82f, 1.0f};
inline constexpr Colour tailLamp{0.92f, 0.08f, 0.06f, 1.0f};
inline constexpr Colour indicator{1.0f, 0.58f, 0.08f, 1.0f};
inline constexpr Colour rubber{0.07f, 0.07f, 0.08f, 1.0f};
inline constexpr Colour grille{0.1f, 0.1f, 0.11f, 1.0f};

inline constexpr Colour taxiYellow{0.96f, 0.78f, 0.12f, 1.0f};
inline constexpr Colour busOrange{0.88f, 0.42f, 0.12f, 1.0f};
inline constexpr Colour tramGreen{0.1f, 0.45f, 0.38f, 1.0f};
inline constexpr Colour policeBlue{0.12f, 0.25f, 0.7f, 1.0f};

// Buildings.
inline constexpr Colour stoneTrim{0.8f, 0.76f, 0.68f, 1.0f};
inline constexpr Colour roofTiles{0.66f, 0.33f, 0.22f, 1.0f};
inline constexpr Colour flatRoof{0.5f, 0.49f, 0.47f, 1.0f};
inline constexpr Colour doors{0.32f, 0.34f, 0.36f, 1.0f};
inline constexpr Colour plant{0.62f, 0.64f, 0.66f, 1.0f};
inline constexpr Colour whitePlaster{0.93f, 0.92f, 0.88f, 1.0f};
// Tints of the stone trim for what shares its material.
inline constexpr Colour flatRoofTint{0.46f, 0.46f, 0.48f, 1.0f};
// Same numbers as chrome but a separate constant: changing one leaves the other as it was.
inline constexpr Colour plantTint{0.78f, 0.8f, 0.84f, 1.0f};
inline constexpr Colour chimneyTint{0.78f, 0.42f, 0.34f, 1.0f};
inline constexpr Colour yardTint{0.86f, 0.8f, 0.74f, 1.0f};
inline constexpr Colour awningRed{0.82f, 0.22f, 0.18f, 1.0f};
inline constexpr Colour awningGreen{0.2f, 0.55f, 0.32f, 1.0f};
inline constexpr Colour awningBlue{0.2f, 0.38f, 0.7f, 1.0f};
inline constexpr Colour awningYellow{0.95f, 0.75f, 0.2f, 1.0f};
inline constexpr Colour awningWhite{0.92f, 0.9f, 0.86f, 1.0f};

// Works, harbour and streets.
inline constexpr Colour steel{0.6f, 0.62f, 0.64f, 1.0f};
inline constexpr Colour concrete{0.66f, 0.64f, 0.6f, 1.0f};
// Also the wood slot of the prop models, seen on the pallet under the drums.
inline constexpr Colour pallet{0.6f, 0.45f, 0.28f, 1.0f};
// The one colour here that is not opaque: the alpha of 0.35 lets the scene show through the thin
// box that stands for the mesh.
inline constexpr Colour fenceMesh{0.55f, 0.58f, 0.6f, 0.35f};
inline constexpr Colour signalRed{0.75f, 0.15f, 0.12f, 1.0f};
inline constexpr Colour whitePaint{0.92f, 0.92f, 0.9f, 1.0f};
// The pump's island passes this as a tint over the white paint slot, so it needs no slot of its
// own.
inline constexpr Colour kerbYellow{0.95f, 0.78f, 0.15f, 1.0f};
inline constexpr Colour asphalt{0.26f, 0.26f, 0.28f, 1.0f};
inline constexpr Colour lineWhite{0.9f, 0.9f, 0.86f, 1.0f};
inline constexpr Colour kerb{0.72f, 0.7f, 0.66f, 1.0f};
inline constexpr Colour sidewalk{0.62f, 0.58f, 0.54f, 1.0f};
inline constexpr Colour lampPost{0.2f, 0.26f, 0.24f, 1.0f};
inline constexpr Colour lampGlow{1.0f, 0.86f, 0.6f, 1.0f};
inline constexpr Colour trunk{0.4f, 0.28f, 0.18f, 1.0f};
inline constexpr Colour leaves{0.36f, 0.55f, 0.24f, 1.0f};
inline constexpr Colour darkLeaves{0.2f, 0.42f, 0.22f, 1.0f};
inline constexpr Colour bench{0.55f, 0.38f, 0.22f, 1.0f};

inline constexpr Colour flameGlow{1.0f, 0.55f, 0.2f, 1.0f};
inline constexpr Colour guideGreen{0.1f, 0.85f, 0.2f, 1.0f};
inline constexpr Colour soot{0.1f, 0.09f, 0.09f, 1.0f};
inline constexpr Colour charred{0.2f, 0.15f, 0.12f, 1.0f};

// People.
inline constexpr Colour hardHat{0.98f, 0.82f, 0.1f, 1.0f};
inline constexpr Colour hiVis{1.0f, 0.5f, 0.08f, 1.0f};

}  // namespace tanker::palette
