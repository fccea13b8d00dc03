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
    // `defines` ("#define NAME 1\n" lines) go before both stages' sources.
    ShaderProgram(const std::string& name, const char* vertexSource, const char* fragmentSource,
                  const std::string& defines = {});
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
    // Arrays of `count` values from `values`.
    void setArray(const char* name, const Vec3* values, int count);
    void setArray(const char* name, const Vec4* values, int count);
    void setArray(const char* name, const glm::mat4* values, int count);
    void setArray(const char* name, const float* values, int count);

    // A uniform's location, looked up once; the fast setters below take it for what changes per draw.
    GLint location(const char* name);
    static void setAt(GLint at, int value) { glUniform1i(at, value); }
    static void setAt(GLint at, float value) { glUniform1f(at, value); }
    static void setAt(GLint at, const Vec3& value) { glUniform3f(at, value.x, value.y, value.z); }
    static void setAt(GLint at, const Vec4& value) { glUniform4f(at, value.x, value.y, value.z, value.w); }
    static void setAt(GLint at, const glm::mat4& value);
    static void setAt(GLint at, const glm::mat3& value);
    static void setAt(GLint at, const Vec4* values, int count);

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace platform::sdl_gl
