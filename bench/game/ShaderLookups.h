#ifndef BENCH_SHADERLOOKUPS_H
#define BENCH_SHADERLOOKUPS_H

namespace Bench {

// Counts the shaders Mesa's software driver compiles on the game thread, at
// the moment it compiles them, by standing in for the C library's open64:
// before each compile the driver looks for the shader in its cache folder
// (MESA_SHADER_CACHE_DIR, a file named by the shader's key under
// "mesa_shader_cache"), and a look that finds no file is a compile. The
// cache's files tell the same later: the driver writes them on a thread of
// the lowest priority, which a busy machine may hold back for many frames,
// even past the end of play.
class ShaderLookups {
public:
    // The lookups that found nothing on the game thread since the start.
    static long missed();
};

} // namespace Bench

#endif
