#ifndef PLAYTHROUGH_FIT_H
#define PLAYTHROUGH_FIT_H

#include <cmath>
#include <utility>
#include <vector>

namespace PlayThrough {

namespace Sim {

// A value seen at a time (seconds).
struct Sample {
    float time;
    float value;
};

// Least-squares fits over samples, the time counted from `from`: a person
// judges how a thing moves from a stretch of what it saw, not from the
// last two glimpses, each of which is off in time and place.
namespace Fit {

// Solves the 3 x 3 system held with its right-hand side in `m`.
inline bool solve(double m[3][4], double out[3])
{
    for (int col = 0; col < 3; ++col) {
        int pivot = col;
        for (int row = col + 1; row < 3; ++row)
            if (std::fabs(m[row][col]) > std::fabs(m[pivot][col]))
                pivot = row;
        if (std::fabs(m[pivot][col]) < 1e-12)
            return false;
        for (int k = 0; k < 4; ++k)
            std::swap(m[col][k], m[pivot][k]);
        for (int row = 0; row < 3; ++row) {
            if (row == col)
                continue;
            const double f = m[row][col] / m[col][col];
            for (int k = 0; k < 4; ++k)
                m[row][k] -= f * m[col][k];
        }
    }
    for (int i = 0; i < 3; ++i)
        out[i] = m[i][3] / m[i][i];
    return true;
}

// value = a + b t + c t^2.
inline bool quadratic(const std::vector<Sample>& samples, float from, float& a, float& b, float& c)
{
    double m[3][4] = {{0}};
    for (const Sample& s : samples) {
        const double t = s.time - from;
        const double p[3] = {1.0, t, t * t};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j)
                m[i][j] += p[i] * p[j];
            m[i][3] += p[i] * s.value;
        }
    }
    double solved[3];
    if (samples.size() < 3 || !solve(m, solved))
        return false;
    a = static_cast<float>(solved[0]);
    b = static_cast<float>(solved[1]);
    c = static_cast<float>(solved[2]);
    return true;
}

// value = a + b t.
inline bool line(const std::vector<Sample>& samples, float from, float& a, float& b)
{
    double st = 0, sv = 0, stt = 0, stv = 0;
    for (const Sample& s : samples) {
        const double t = s.time - from;
        st += t;
        sv += s.value;
        stt += t * t;
        stv += t * s.value;
    }
    const double n = static_cast<double>(samples.size());
    if (n < 2 || n * stt - st * st <= 1e-9)
        return false;
    b = static_cast<float>((n * stv - st * sv) / (n * stt - st * st));
    a = static_cast<float>((sv - b * st) / n);
    return true;
}

} // namespace Fit

} // namespace Sim

} // namespace PlayThrough

#endif
