/*
 * Builds a GL program from two stage sources and feeds its uniforms. The constructor compiles the
 * vertex stage, then the fragment stage, then links, and releases what it has made before an error
 * leaves it. Setters by name go through location(), which fills the cache, while the setAt ones
 * take a location already looked up. Both write to whichever program is in use, so use() has to
 * come before them, and everything here needs a current GL context.
 */
#include "backend/sdl_gl/shader_program.h"

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <utility>

namespace platform::sdl_gl {

namespace {

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The length GL reports includes the closing null, and is 0 when there is no log; at least one
    // character keeps the buffer valid.
    std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    return text;
}

GLuint compile(const std::string& name, GLenum stage, const char* source, const std::string& defines) {
    GLuint shader = glCreateShader(stage);
    // GLSL wants #version ahead of everything but comments and blank space, so sources must not
    // bring their own. The pieces are joined without separators, so each define line needs its own
    // newline.
    const char* sources[] = {"#version 330 core\n", defines.c_str(), source};
    glShaderSource(shader, 3, sources, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log belongs to the shader object, so it is read before the shader is deleted.
        const std::string log = shaderLog(shader);
        glDeleteShader(shader);
        throw std::runtime_error("shader '" + name + "' (" +
                                 (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 ") does not compile: " + log);
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const std::string& name, const char* vertexSource, const char* fragmentSource,
                             const std::string& defines) {
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource, defines);
    GLuint fs = 0;
    // The vertex shader is a bare handle that nothing else would release if the fragment stage
    // throws.
    try {
        fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource, defines);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Deleting an attached shader only marks it; GL frees it once the program goes, so nothing has
    // to be detached.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program_, length, nullptr, log.data());
        // The destructor does not run for a constructor that throws, so the program is deleted
        // here, after its log has been read.
        glDeleteProgram(program_);
        program_ = 0;
        throw std::runtime_error("shader '" + name + "' does not link: " + log);
    }
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

// The source is left with id 0, which its destructor skips. The cached locations move along
// because they hold only for that program.
ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept
    : program_(std::exchange(other.program_, 0)), locations_(std::move(other.locations_)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
    // Without this test a self-move would delete the very program it is meant to keep.
    if (this != &other) {
        if (program_) glDeleteProgram(program_);
        program_ = std::exchange(other.program_, 0);
        locations_ = std::move(other.locations_);
    }
    return *this;
}

GLint ShaderProgram::location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    // An unknown or unused uniform gives -1, which is cached too; GL silently ignores writes to
    // -1. The lookup builds a std::string from the name each time, which setAt avoids.
    const GLint loc = glGetUniformLocation(program_, name);
    locations_.emplace(name, loc);
    return loc;
}

void ShaderProgram::set(const char* name, int value) {
    glUniform1i(location(name), value);
}
void ShaderProgram::set(const char* name, float value) {
    glUniform1f(location(name), value);
}
void ShaderProgram::set(const char* name, const Vec2& value) {
    glUniform2fv(location(name), 1, glm::value_ptr(value));
}
void ShaderProgram::set(const char* name, const Vec3& value) {
    glUniform3fv(location(name), 1, glm::value_ptr(value));
}
void ShaderProgram::set(const char* name, const Vec4& value) {
    glUniform4fv(location(name), 1, glm::value_ptr(value));
}
void ShaderProgram::set(const char* name, const glm::mat4& value) {
    // GL_FALSE means no transposing: glm stores matrices by column, as GL expects.
    glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(value));
}
void ShaderProgram::set(const char* name, const glm::mat3& value) {
    glUniformMatrix3fv(location(name), 1, GL_FALSE, glm::value_ptr(value));
}
void ShaderProgram::setArray(const char* name, const Vec4* values, int count) {
    // The test also keeps values[0] from being touched for an empty array. The count is in
    // elements, not floats: 3 means 12 floats, read as one contiguous run.
    if (count > 0) glUniform4fv(location(name), count, glm::value_ptr(values[0]));
}
void ShaderProgram::setArray(const char* name, const Vec3* values, int count) {
    if (count > 0) glUniform3fv(location(name), count, glm::value_ptr(values[0]));
}
void ShaderProgram::setArray(const char* name, const glm::mat4* values, int count) {
    if (count > 0) glUniformMatrix4fv(location(name), count, GL_FALSE, glm::value_ptr(values[0]));
}
void ShaderProgram::setArray(const char* name, const float* values, int count) {
    if (count > 0) glUniform1fv(location(name), count, values);
}
void ShaderProgram::setAt(GLint at, const glm::mat4& value) {
    // The location must come from the program in use, since the same number can mean another
    // uniform in a different one.
    glUniformMatrix4fv(at, 1, GL_FALSE, glm::value_ptr(value));
}
void ShaderProgram::setAt(GLint at, const glm::mat3& value) {
    glUniformMatrix3fv(at, 1, GL_FALSE, glm::value_ptr(value));
}
void ShaderProgram::setAt(GLint at, const Vec4* values, int count) {
    if (count > 0) glUniform4fv(at, count, glm::value_ptr(values[0]));
}

}  // namespace platform::sdl_gl
