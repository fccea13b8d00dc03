#pragma once
// What a surface is made of. The scene that builds a material says so; the
// renderer picks the surface's pattern, its texture and its shine from this
// alone, never from a name. Road is asphalt with its lane lines painted by the
// surface itself; Asphalt is the bare surface for roads that carry their
// markings as geometry. Water moves by itself; Glass mirrors the sky. The
// facades (Windows, OfficeWindows, Shopfront, HouseFront) are walls of the
// material's colour with glazing that mirrors the sky, laid out in storeys of
// 3.2 m from the model's ground and bays of 2.8 m.

namespace platform {

enum class SurfaceKind {
    Plain,
    Checker,
    Stripes,
    Road,
    Grass,
    Water,
    Brick,
    Asphalt,
    Concrete,
    Metal,
    Glass,
    Paint,
    Rubber,
    Wood,
    RoofTiles,
    Foliage,
    Windows,
    OfficeWindows,
    Shopfront,
    HouseFront,
};

}  // namespace platform
