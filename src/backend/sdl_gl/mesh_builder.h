#pragma once
// Procedural meshes, all about one metre across and centred on the origin, so a
// transform's scale gives their size: box (1 x 1 x 1), plane (1 x 1 in x/z,
// facing up), sphere (diameter 1), cylinder and cone (diameter 1, height 1,
// along y).

#include "backend/sdl_gl/mesh_data.h"

namespace platform::sdl_gl {

class MeshBuilder {
public:
    static MeshData box();
    static MeshData plane(int subdivisions = 1);
    static MeshData sphere(int segments = 24, int rings = 12);
    static MeshData cylinder(int segments = 24);
    static MeshData cone(int segments = 24);
};

}  // namespace platform::sdl_gl
