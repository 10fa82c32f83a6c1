// Build tool: synthesises the "Glass" completion sound (a short struck-glass chime) as a mono
// 16-bit WAV file, so the app bundles a sound of its own without shipping a recording.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

constexpr int kSampleRate = 44100;
constexpr double kSeconds = 1.1;
constexpr double kPi = 3.14159265358979323846;

struct Partial
{
    double ratio; // to the fundamental; inharmonic ratios make it ring like glass
    double amplitude;
    double decay; // per second
};

constexpr double kFundamental = 1568.0; // G6
constexpr Partial kPartials[] = {
    {1.0, 1.0, 4.0},
    {2.32, 0.45, 6.5},
    {4.25, 0.22, 10.0},
    {6.63, 0.10, 16.0},
};

void putLittleEndian(std::vector<char>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.push_back(char((value >> (8 * i)) & 0xff));
    }
}

std::vector<std::int16_t> synthesise()
{
    const int count = int(kSeconds * kSampleRate);
    std::vector<double> wave(count);
    double peak = 0;
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / kSampleRate;
        const double attack = std::min(1.0, t / 0.003);
        double value = 0;
        for (const Partial& p : kPartials) {
            value += p.amplitude * std::exp(-p.decay * t) * std::sin(2 * kPi * kFundamental * p.ratio * t);
        }
        wave[i] = attack * value;
        peak = std::max(peak, std::abs(wave[i]));
    }
    std::vector<std::int16_t> samples(count);
    for (int i = 0; i < count; ++i) {
        samples[i] = std::int16_t(std::lround(wave[i] / peak * 0.6 * 32767));
    }
    return samples;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s output.wav\n", argv[0]);
        return 2;
    }
    const std::vector<std::int16_t> samples = synthesise();
    const auto dataBytes = std::uint32_t(samples.size() * 2);
    std::vector<char> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    putLittleEndian(out, 36 + dataBytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    putLittleEndian(out, 16, 4);              // format chunk size
    putLittleEndian(out, 1, 2);               // PCM
    putLittleEndian(out, 1, 2);               // mono
    putLittleEndian(out, kSampleRate, 4);     // sample rate
    putLittleEndian(out, kSampleRate * 2, 4); // byte rate
    putLittleEndian(out, 2, 2);               // block align
    putLittleEndian(out, 16, 2);              // bits per sample
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    putLittleEndian(out, dataBytes, 4);
    for (const std::int16_t sample : samples) {
        putLittleEndian(out, std::uint16_t(sample), 2);
    }
    std::ofstream file(argv[1], std::ios::binary);
    file.write(out.data(), std::streamsize(out.size()));
    return file ? 0 : 1;
}
