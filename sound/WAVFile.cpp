/*
 * Reads a RIFF/WAVE file into raw PCM bytes kept in the pcm buffer of its DecodedSound base.
 * load() runs the steps in file order on one stream: it opens and measures the file, checks the
 * RIFF and WAVE tags, reads the format chunk (which must come first), walks the chunks to data and
 * reads its whole frames. Sizes read from the file are checked against the bytes left before a
 * skip or the data read, and a failure stops the load with a message through fail. Only integer
 * PCM of 8 or 16 bits with one or two channels is accepted.
 */
#include "sound/WAVFile.h"

#include "sound/DecodedSound.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

namespace Media {

namespace {

// The format codes of the header: integer PCM, and the extended header
// that names the format in a sub-format field.
const int PCM = 1;
const int EXTENSIBLE = 0xFFFE;

} // namespace

class WAVFile::Impl : public DecodedSound {
public:
    // Filled by readFormat and returned by the getters; they stay 0 until a load reaches them.
    int format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;

    std::ifstream in;
    // Measured once in open; remaining() uses it to bound chunk sizes.
    std::uint64_t fileSize = 0;

    bool readBytes(unsigned char* out, std::size_t n)
    {
        in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
        return static_cast<std::size_t>(in.gcount()) == n;
    }

    bool readU16(std::uint32_t& value)
    {
        unsigned char b[2];
        if (!readBytes(b, 2))
            return false;
        // Little-endian: the first byte is the low one.
        value = b[0] | (b[1] << 8);
        return true;
    }

    bool readU32(std::uint32_t& value)
    {
        unsigned char b[4];
        if (!readBytes(b, 4))
            return false;
        // The top byte is widened before its shift so that it cannot shift into an int's sign bit;
        // bytes 44 AC 00 00 give 44100.
        value = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
        return true;
    }

    bool readTag(const char* tag)
    {
        unsigned char b[4];
        return readBytes(b, 4) && std::memcmp(b, tag, 4) == 0;
    }

    std::uint64_t remaining()
    {
        const std::streamoff at = in.tellg();
        // A failed stream reports a negative position, which counts as nothing left, so any later
        // size check fails.
        return at < 0 || static_cast<std::uint64_t>(at) > fileSize ? 0 : fileSize - at;
    }

    // Skips a chunk body and the pad byte that follows an odd-sized one.
    bool skip(std::uint64_t size)
    {
        // A 7-byte body is followed by a pad byte, so 8 bytes are skipped. A size beyond the end
        // of the file is refused instead of being sought past.
        size += size & 1;
        if (size > remaining())
            return false;
        in.seekg(static_cast<std::streamoff>(size), std::ios::cur);
        return in.good();
    }

    bool open()
    {
        in.open(path, std::ios::binary);
        if (!in)
            return false;
        in.seekg(0, std::ios::end);
        fileSize = static_cast<std::uint64_t>(in.tellg());
        in.seekg(0, std::ios::beg);
        return in.good();
    }

    bool readFormat()
    {
        std::uint32_t size = 0, value = 0, unused = 0;
        if (!readTag("fmt ") || !readU32(size))
            return fail("the format chunk does not come first");
        if (size < 16)
            return fail("the format chunk is shorter than 16 bytes");
        if (!readU16(value))
            return fail("the format chunk is cut short");
        format = static_cast<int>(value);
        if (!readU16(value))
            return fail("the format chunk is cut short");
        channels = static_cast<int>(value);
        if (!readU32(value))
            return fail("the format chunk is cut short");
        rate = static_cast<int>(value);
        // The byte rate and block alignment are read but not used, and they are not checked
        // against the other fields.
        if (!readU32(unused) || !readU16(unused) || !readU16(value))
            return fail("the format chunk is cut short");
        bits = static_cast<int>(value);
        // read counts the chunk bytes consumed so far, so the skip below passes over the rest: a
        // plain 18-byte chunk leaves 2, an extended 40-byte one leaves 14.
        std::uint32_t read = 16;
        if (format == EXTENSIBLE && !readSubFormat(size, read))
            return fail("the format chunk is cut short");
        // The format is checked after the sub-format, so an extended header whose sub-format is
        // PCM is accepted.
        if (format != PCM)
            return fail("the samples are not integer PCM");
        if (bits != 8 && bits != 16)
            return fail("its samples are " + std::to_string(bits) + "-bit; only 8- and 16-bit samples are played");
        if (channels != 1 && channels != 2)
            return fail("it has " + std::to_string(channels) + " channels; only 1 or 2 are played");
        if (rate <= 0)
            return fail("its sample rate is 0");
        if (!skip(size - read))
            return fail("the format chunk is cut short");
        return true;
    }

    // The extended header names the sample format in its sub-format, whose
    // first two bytes are the plain format code.
    bool readSubFormat(std::uint32_t size, std::uint32_t& read)
    {
        std::uint32_t value = 0, unused = 0;
        // Reads the extension size, the valid bits and the channel mask, then the code at the
        // start of the sub-format: 10 bytes past the basic 16, hence 26. A chunk shorter than that
        // cannot hold them.
        if (size < 26 || !readU16(unused) || !readU16(unused) || !readU32(unused) || !readU16(value))
            return false;
        format = static_cast<int>(value);
        read = 26;
        return true;
    }

    // Walks the chunks up to "data" and leaves the stream at its first byte.
    bool findData(std::uint32_t& size)
    {
        unsigned char id[4];
        // Chunks before data are skipped with their pad byte; running out of headers, or of bytes
        // to skip, ends in the no-data failure.
        while (readBytes(id, 4) && readU32(size)) {
            if (std::memcmp(id, "data", 4) == 0)
                return true;
            if (!skip(size))
                break;
        }
        return fail("there is no data chunk");
    }

    bool readData(std::uint32_t size)
    {
        // A data size past the end of the file fails instead of reading what is there.
        if (size > remaining())
            return fail("the data chunk claims more bytes than the file holds");
        // Channels and bits were already checked, so a frame is 1 to 4 bytes and never 0. A
        // trailing partial frame is dropped: 1001 bytes of 16-bit stereo keep 1000.
        const std::uint32_t frame = static_cast<std::uint32_t>(channels * (bits / 8));
        pcm.resize(size - size % frame);
        if (!pcm.empty() && !readBytes(pcm.data(), pcm.size()))
            return fail("the data chunk is cut short");
        return true;
    }
};

// A null path is stored as an empty string.
WAVFile::WAVFile(const char* path) : m_impl(new Impl) { m_impl->path = path ? path : ""; }

WAVFile::~WAVFile() = default;

bool WAVFile::load()
{
    Impl& d = *m_impl;
    if (!d.beginLoad())
        return false;
    if (!d.open())
        return d.fail(DecodedSound::CANNOT_OPEN);
    // The four bytes between the tags are the RIFF size, which is skipped and not checked.
    if (!d.readTag("RIFF") || !d.skip(4) || !d.readTag("WAVE"))
        return d.fail("it is not a RIFF/WAVE file");
    std::uint32_t size = 0;
    return d.readFormat() && d.findData(size) && d.readData(size);
}

const std::vector<unsigned char>& WAVFile::getData() const { return m_impl->pcm; }
int WAVFile::getNumChannels() const { return m_impl->channels; }
int WAVFile::getRate() const { return m_impl->rate; }
int WAVFile::getBitsPerSample() const { return m_impl->bits; }
const std::string& WAVFile::getError() const { return m_impl->error; }

} // namespace Media
