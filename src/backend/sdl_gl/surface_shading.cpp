/*
 * Sorts surface kinds into shader families and turns a family into the text that switches parts of
 * a shader on or off. A kind goes through shadingOf to find its family, definesOf then gives the
 * seven `#define` lines for that family, and nameOf gives its lower-case label. The functions keep
 * no state, so they can be called in any order.
 */
#include "backend/sdl_gl/surface_shading.h"

namespace platform::sdl_gl {

// No kind leads to Merged, so code that wants that family has to name it itself.
SurfaceShading shadingOf(SurfaceKind kind) {
    switch (kind) {
        case SurfaceKind::Plain:
        case SurfaceKind::Paint:
        case SurfaceKind::Rubber:
            return SurfaceShading::Plain;
        case SurfaceKind::Checker:
        case SurfaceKind::Stripes:
            return SurfaceShading::Patterned;
        case SurfaceKind::Glass:
            return SurfaceShading::Glass;
        case SurfaceKind::Road:
            return SurfaceShading::Road;
        case SurfaceKind::Water:
            return SurfaceShading::Water;
        case SurfaceKind::Windows:
        case SurfaceKind::OfficeWindows:
        case SurfaceKind::Shopfront:
        case SurfaceKind::HouseFront:
            return SurfaceShading::Facade;
        case SurfaceKind::Grass:
        case SurfaceKind::Brick:
        case SurfaceKind::Asphalt:
        case SurfaceKind::Concrete:
        case SurfaceKind::Metal:
        case SurfaceKind::Wood:
        case SurfaceKind::RoofTiles:
        case SurfaceKind::Foliage:
            return SurfaceShading::Textured;
    }
    // Reached only by a value that matches no case above; it draws as a plain surface.
    return SurfaceShading::Plain;
}

std::string definesOf(SurfaceShading shading) {
    // Road, Facade and Water sample a texture as well, so two switches can be on together: Road
    // gives TEXTURED 1 and ROAD 1 with the rest 0. Merged sets MERGED alone, and Plain leaves all
    // of them at 0.
    const bool textured = shading == SurfaceShading::Textured || shading == SurfaceShading::Road ||
                          shading == SurfaceShading::Facade || shading == SurfaceShading::Water;
    // A switch that is off is still defined, as 0, so a shader has to test its value with `#if`;
    // `#ifdef` would hold for every family.
    const auto line = [](const char* name, bool on) {
        return std::string("#define ") + name + (on ? " 1\n" : " 0\n");
    };
    return line("TEXTURED", textured) + line("PATTERNED", shading == SurfaceShading::Patterned) +
           line("ROAD", shading == SurfaceShading::Road) + line("GLAZED", shading == SurfaceShading::Facade) +
           line("GLASS", shading == SurfaceShading::Glass) + line("WATER", shading == SurfaceShading::Water) +
           line("MERGED", shading == SurfaceShading::Merged);
}

const char* nameOf(SurfaceShading shading) {
    switch (shading) {
        case SurfaceShading::Plain:
            return "plain";
        case SurfaceShading::Patterned:
            return "patterned";
        case SurfaceShading::Glass:
            return "glass";
        case SurfaceShading::Textured:
            return "textured";
        case SurfaceShading::Road:
            return "road";
        case SurfaceShading::Facade:
            return "facade";
        case SurfaceShading::Water:
            return "water";
        case SurfaceShading::Merged:
            return "merged";
    }
    return "";
}

}  // namespace platform::sdl_gl
