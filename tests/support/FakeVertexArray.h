/*
 * Keeps a vertex array's contents in a byte vector so tests can drive the renderer's vertex
 * interface without a graphics device. Vertex copies turn a count into bytes and pass it to the
 * raw copies, which act only when fits accepts the range. The attribute definitions and the
 * beginUsing calls are kept in public fields for checks.
 */
#ifndef TESTSUPPORT_FAKEVERTEXARRAY_H
#define TESTSUPPORT_FAKEVERTEXARRAY_H

#include <cstring>
#include <vector>

#include "shell/I_VertexArray.h"

namespace TestSupport {

// A vertex array in main memory. Copies that would run outside the block are
// ignored; the defined attributes and the use count can be inspected.
class FakeVertexArray : public Render::I_VertexArray {
public:
    // A zero or negative size gives an empty block, so every later copy with a positive size is
    // dropped.
    explicit FakeVertexArray(int bytes) : bytes(bytes > 0 ? bytes : 0, 0) {}

    int getBufferSize() const override { return static_cast<int>(bytes.size()); }
    void defineVertexInfo(int count, DataType type) override { vertexInfo = Info{count, type}; }
    void defineTextureInfo(int count, DataType type) override { textureInfo = Info{count, type}; }
    void defineColorInfo(int count, DataType type) override { colorInfo = Info{count, type}; }
    void getVertices(float* out, int count, int byteOffset) const override
    {
        // At 12 bytes a vertex, 2 vertices copy 24 bytes.
        getData(out, count * 12, byteOffset);
    }
    void putVertices(const float* in, int count, int byteOffset) override { putData(in, count * 12, byteOffset); }
    void getData(void* out, int size, int byteOffset) const override
    {
        if (fits(size, byteOffset))
            std::memcpy(out, bytes.data() + byteOffset, size);
    }
    void putData(const void* in, int size, int byteOffset) override
    {
        if (fits(size, byteOffset))
            std::memcpy(bytes.data() + byteOffset, in, size);
    }
    void beginUsing() const override { ++uses; }
    void endUsing() const override {}

    struct Info {
        int count;
        DataType type;
    };

    std::vector<unsigned char> bytes;
    Info vertexInfo{0, FLOAT};
    Info textureInfo{0, FLOAT};
    Info colorInfo{0, FLOAT};
    mutable int uses = 0;

private:
    bool fits(int size, int offset) const
    {
        // Subtracts the offset from the size instead of adding the two, so no int sum can
        // overflow: with 16 bytes and offset 10, size 6 fits and 7 does not.
        return size >= 0 && offset >= 0 && size <= static_cast<int>(bytes.size()) - offset;
    }
};

} // namespace TestSupport

#endif
