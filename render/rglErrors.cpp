/*
 * Small GL helpers for error handling: clearing pending GL errors, turning driver info logs into
 * one-line report text, and ending the process after reporting a render fault.
 */
#include "render/rglErrors.h"

#include "core/Report.h"

#include <GL/glew.h>

#include <cstdlib>

namespace RGL {

void drainErrors()
{
    // Without a context glGetError may answer an error for ever; the bound
    // stops the loop there.
    for (int i = 0; i < 64 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

std::string singleLine(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

namespace {

template <typename GetValue, typename GetLog>
std::string infoLog(GLuint object, GetValue getValue, GetLog getLog)
{
    GLint length = 0;
    getValue(object, GL_INFO_LOG_LENGTH, &length);
    // At least one byte, so &log[0] is a writable buffer even when the driver reports no log.
    std::string log(length > 0 ? length : 1, '\0');
    getLog(object, static_cast<GLsizei>(log.size()), nullptr, &log[0]);
    // Going through c_str cuts at the first NUL, which drops the terminator the driver writes and
    // any unused tail.
    return singleLine(log.c_str());
}

} // namespace

std::string shaderInfoLog(unsigned shader) { return infoLog(shader, glGetShaderiv, glGetShaderInfoLog); }

std::string programInfoLog(unsigned program) { return infoLog(program, glGetProgramiv, glGetProgramInfoLog); }

void fatalExit(const char* fault)
{
    Util::Report::fault("Render error", fault);
    std::exit(1);
}

} // namespace RGL
