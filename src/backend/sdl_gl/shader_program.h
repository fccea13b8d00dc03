#pragma once
// One linked GLSL 330 program with its uniforms looked up by name (and cached).

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "platform/math.h"

namespace platform::sdl_gl {

class ShaderProgram {
public:
    ShaderProgram() = default;
    // Throws std::runtime_error with the driver's log when a stage fails to compile or link.
    ShaderProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(ShaderProgram&& other) noexcept;
    ShaderProgram& operator=(ShaderProgram&& other) noexcept;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void use() const { glUseProgram(program_); }
    GLuint id() const { return program_; }

    void set(const char* name, int value);
    void set(const char* name, float value);
    void set(const char* name, const Vec2& value);
    void set(const char* name, const Vec3& value);
    void set(const char* name, const Vec4& value);
    void set(const char* name, const glm::mat4& value);
    void set(const char* name, const glm::mat3& value);

private:
    GLint location(const char* name);

    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace platform::sdl_gl
