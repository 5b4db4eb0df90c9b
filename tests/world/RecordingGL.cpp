/*
 * Records the fixed-function GL calls that drawing code makes. One static state holds a matrix
 * stack, the current colour and the line-smoothing flag, and each glDrawArrays appends a Draw
 * holding a copy of them. The extern "C" functions define the GL entry points themselves, so tests
 * that link this file read back what was drawn through draws, depth and smooth. reset restores the
 * starting state between runs.
 */
#include "RecordingGL.h"

#include <GL/gl.h>

namespace RecordingGL {

namespace {

typedef std::array<float, 16> Matrix;

Matrix identity()
{
    Matrix m{};
    m[0] = m[5] = m[10] = m[15] = 1.0f;
    return m;
}

struct State {
    std::vector<Draw> draws;
    // The stack starts with one identity matrix, so depth() is 0 while nothing is pushed.
    std::vector<Matrix> stack{identity()};
    std::array<unsigned char, 4> colour{{255, 255, 255, 255}};
    bool smooth = false;
};

State& state()
{
    static State l_state;
    return l_state;
}

// a x b, both column-major.
Matrix multiply(const Matrix& a, const float* b)
{
    Matrix out{};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k)
                out[column * 4 + row] += a[k * 4 + row] * b[column * 4 + k];
    return out;
}

} // namespace

std::vector<Draw>& draws() { return state().draws; }

void reset() { state() = State(); }

bool smooth() { return state().smooth; }

void setSmooth(bool on) { state().smooth = on; }

int depth() { return static_cast<int>(state().stack.size()) - 1; }

} // namespace RecordingGL

extern "C" {

void glPushMatrix() { RecordingGL::state().stack.push_back(RecordingGL::state().stack.back()); }

void glPopMatrix()
{
    // The bottom matrix is never popped, so an extra pop leaves depth at 0 and back() always has
    // an element to read.
    if (RecordingGL::state().stack.size() > 1)
        RecordingGL::state().stack.pop_back();
}

void glMultMatrixf(const GLfloat* m)
{
    RecordingGL::state().stack.back() = RecordingGL::multiply(RecordingGL::state().stack.back(), m);
}

void glColor4ub(GLubyte red, GLubyte green, GLubyte blue, GLubyte alpha)
{
    RecordingGL::state().colour = {{red, green, blue, alpha}};
}

void glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    RecordingGL::State& s = RecordingGL::state();
    s.draws.push_back(
        RecordingGL::Draw{mode, first, count, s.colour, s.stack.back(), RecordingGL::depth(), s.smooth});
}

void glEnable(GLenum cap)
{
    // GL_LINE_SMOOTH is the only capability tracked; every other one is ignored.
    if (cap == GL_LINE_SMOOTH)
        RecordingGL::setSmooth(true);
}

void glDisable(GLenum cap)
{
    if (cap == GL_LINE_SMOOTH)
        RecordingGL::setSmooth(false);
}

} // extern "C"
