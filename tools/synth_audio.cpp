// Build-time synthesiser: writes the game's sound effects and music loop as WAV files.
//
// Usage: synth_audio OUT_DIR
// Every sound is made from oscillators, noise, envelopes and simple filters with fixed
// random seeds, so the same program writes the same bytes on every run.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Builds sounds as float samples and saves them as WAV files. A sound function creates its own
// oscillators, filters and noise source and hands render() a function of time; these objects keep
// state between samples, so the function must run once per sample, in order. main walks kSounds,
// passes the effects through finish() for fades and level, checks the range, then calls wavBytes()
// and writeFile(). The music instead fills buffers of kLoopLength samples in which notes, echo and
// DC filter wrap round, and it sets its own level.
constexpr int kRate = 44100;
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Samples = std::vector<float>;

// Rounds to the nearest sample: 0.0008 s is 35.28, so 35.
long samplesFor(double seconds) { return std::lround(seconds * kRate); }

// Note 69 is 440 Hz and 12 steps double the pitch, so 81 is 880 Hz.
double midiToHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// ---------------------------------------------------------------------------------------
// Building blocks

/// Xorshift noise: cheap, and identical on every platform for a given seed.
class Rng {
public:
    // Xorshift maps zero to zero for ever, so a zero seed is replaced by 1.
    explicit Rng(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    // noise() and unit() drop the low 8 bits and divide the other 24 by 2 to the 24th, which is
    // why 1.0 is not reached. Both advance the same state, so one more draw in a sound changes all
    // noise after it.
    std::uint32_t bits() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    /// Uniform in [-1, 1).
    double noise() { return (bits() >> 8) * (2.0 / 16777216.0) - 1.0; }
    /// Uniform in [0, 1).
    double unit() { return (bits() >> 8) * (1.0 / 16777216.0); }

private:
    std::uint32_t state_;
};

/// Correction for the step of a naive saw or pulse; removes most of the aliasing.
double polyBlep(double t, double dt) {
    // Just after the wrap: the correction goes from -1 at t = 0 to 0 at t = dt.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    // Just before the wrap it rises from 0 to 1. Subtracted from a saw, this pulls both sides of
    // the jump to 0, so the step is spread over two samples.
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

/// Phase accumulator with a few waveforms; each call advances by one sample at `hz`.
class Osc {
public:
    // phase is a fraction of a cycle, not radians. Starting values that differ keep similar voices
    // from lining up.
    explicit Osc(double phase = 0.0) : phase_(phase) {}
    double sine(double hz) { return std::sin(kTwoPi * step(hz)); }
    double triangle(double hz) { return 4.0 * std::abs(step(hz) - 0.5) - 1.0; }
    double saw(double hz) {
        const double dt = hz / kRate;
        const double p = step(hz);
        return 2.0 * p - 1.0 - polyBlep(p, dt);
    }
    double pulse(double hz, double width) {
        const double dt = hz / kRate;
        const double p = step(hz);
        // High for the first part of the cycle, given by width, then low.
        double v = p < width ? 1.0 : -1.0;
        v += polyBlep(p, dt);
        // The falling edge sits at p = width, so the phase is shifted to put it at 0: with width
        // 0.25, p = 0.25 becomes 0. The sign is opposite to that of the rising edge above.
        v -= polyBlep(std::fmod(p + 1.0 - width, 1.0), dt);
        // Width 0.25 has a mean of -0.5, so the levels become 1.5 and -0.5.
        return v - (2.0 * width - 1.0);  // zero mean at any width
    }

private:
    /// Returns the phase for this sample, then advances it.
    double step(double hz) {
        // The old phase is returned so that the first sample uses the constructor's value. Calling
        // two waveforms of one object for the same sample would advance it twice and double the
        // pitch.
        const double p = phase_;
        phase_ += hz / kRate;
        // Keeps the phase in [0, 1), so precision does not fade in long notes.
        phase_ -= std::floor(phase_);
        return p;
    }
    double phase_;
};

/// One-pole low-pass; the cutoff may change every sample.
class OnePole {
public:
    double lowpass(double x, double hz) {
        // Turns the cutoff into a smoothing step between 0 and 1. The cap at 0.45 of the rate is
        // 19845 Hz.
        const double a = 1.0 - std::exp(-kTwoPi * std::min(hz, 0.45 * kRate) / kRate);
        y_ += a * (x - y_);
        return y_;
    }
    // Shares y_ with lowpass(), so one object can filter one signal in one mode at a time.
    double highpass(double x, double hz) { return x - lowpass(x, hz); }

private:
    double y_ = 0.0;
};

/// Trapezoidal state-variable filter: stable under fast cutoff sweeps.
class Svf {
public:
    struct Out {
        double low, band, high;
    };
    // Advances the filter by one sample and returns three outputs from the same step. q must not
    // be 0; larger values narrow the band and raise the resonance.
    Out process(double x, double hz, double q) {
        // The tangent grows without bound towards half the sample rate, so the cutoff is clamped
        // below it.
        const double g = std::tan(kPi * std::clamp(hz, 10.0, 0.45 * kRate) / kRate);
        const double k = 1.0 / q;
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = x - ic2_;
        const double v1 = a1 * ic1_ + a2 * v3;
        const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        // The memories change only after v1 and v2 are computed, since both need the old values.
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        // High is what remains of the input after the low part and the damped band part are taken
        // out.
        return {v2, v1, x - k * v1 - v2};
    }
    // These three shortcuts each run process(). Using two of them on one object for the same
    // sample would step the filter twice; take both values from one process() call instead.
    double low(double x, double hz, double q = 0.707) { return process(x, hz, q).low; }
    double band(double x, double hz, double q) { return process(x, hz, q).band; }
    double high(double x, double hz, double q = 0.707) { return process(x, hz, q).high; }

private:
    double ic1_ = 0.0, ic2_ = 0.0;
};

/// Exponential glide from `from` to `to` over `seconds`, then holds `to`.
double glide(double t, double from, double to, double seconds) {
    // Equal times give equal pitch ratios: 400 to 100 passes 200 halfway. from and to must be
    // non-zero with the same sign. A negative t would overshoot from, so delayed glides clamp t at
    // 0 first.
    return from * std::pow(to / from, std::min(t / seconds, 1.0));
}

/// Linear rise over `attack`, then exponential decay with time constant `tau`.
double hit(double t, double attack, double tau) {
    // Zero before the start lets callers delay a hit by passing t - start.
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    // Falls to about 37 % after each tau but does not reach zero, so the caller's fade has to end
    // it.
    return std::exp(-(t - attack) / tau);
}

/// Attack, decay to sustain, hold until `length`, then release to zero.
double adsr(double t, double length, double a, double d, double s, double r) {
    // Level while the note is held. The release below starts from this level at length, not from
    // s, so a note shorter than its attack does not jump: with a = 0.25 and length = 0.1 it
    // releases from 0.4.
    auto held = [&](double u) {
        if (u < a) return u / a;
        if (u < a + d) return 1.0 - (1.0 - s) * (u - a) / d;
        return s;
    };
    if (t < 0.0) return 0.0;
    if (t < length) return held(t);
    const double after = t - length;
    return after < r ? held(length) * (1.0 - after / r) : 0.0;
}

/// Fills `seconds` of samples from `f(t)`.
Samples render(double seconds, const std::function<double(double)>& f) {
    Samples out(static_cast<std::size_t>(samplesFor(seconds)));
    // Time is computed from the index, so rounding errors do not add up. The calls run in rising
    // order, which the stateful oscillators and filters rely on.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(f(double(i) / kRate));
    return out;
}

/// Adds `src` into `dst` from `offset` on, growing `dst` as needed.
void mixInto(Samples& dst, const Samples& src, long offset, double gain) {
    // offset must not be negative. New room is filled with silence, so sounds may be added in any
    // order and may overlap.
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[offset + i] += static_cast<float>(gain * src[i]);
}

/// Ramps the last few milliseconds to zero, so a cut-off decay does not click in the mix.
Samples fadeOut(Samples s) {
    const long n = std::min<long>(samplesFor(0.005), long(s.size()));
    // i counts back from the end: i = 0 makes the last sample zero. An empty input gives n = 0 and
    // skips the division.
    for (long i = 0; i < n; ++i) s[s.size() - 1 - i] *= float(i) / n;
    return s;
}

/// Removes DC, fades the ends against clicks and scales the peak to `peak`.
Samples finish(Samples s, double peak) {
    // Order matters: the filter and fades change the peak, so it is measured after them and the
    // result meets the requested level.
    OnePole dc;
    for (float& v : s) v = static_cast<float>(dc.highpass(v, 20.0));
    // 35 samples in, enough to stop a click without dulling the attack, against 529 samples out.
    const long in = std::min<long>(samplesFor(0.0008), long(s.size()));
    const long out = std::min<long>(samplesFor(0.012), long(s.size()));
    for (long i = 0; i < in; ++i) s[i] *= float(i) / in;
    for (long i = 0; i < out; ++i) s[s.size() - 1 - i] *= float(i) / out;
    float max = 0.0f;
    for (float v : s) max = std::max(max, std::abs(v));
    // A silent sound stays silent instead of dividing by zero.
    if (max > 0.0f)
        for (float& v : s) v *= static_cast<float>(peak / max);
    return s;
}

// ---------------------------------------------------------------------------------------
// Gun hits (effects 0 to 3)

Samples shotgunHit() {
    Rng rng(101);
    Osc body;
    OnePole lp;
    std::array<double, 6> pellets{};
    // Start times between 4 and 44 ms, drawn before rendering so that they stay fixed for the
    // whole sound.
    for (double& p : pellets) p = 0.004 + 0.04 * rng.unit();
    Svf tick, flesh;
    return render(0.32, [&](double t) {
        const double thud = body.sine(glide(t, 190.0, 75.0, 0.1)) * hit(t, 0.002, 0.05);
        const double burst = lp.lowpass(rng.noise(), glide(t, 5000.0, 500.0, 0.1)) * hit(t, 0.001, 0.04);
        const double crunch = flesh.band(rng.noise(), 950.0, 1.0) * hit(t, 0.001, 0.03);
        double clicks = 0.0;
        for (double p : pellets) clicks += hit(t - p, 0.0005, 0.004);
        // The clicks shape the noise before the filter, so the band-pass rings on a little after
        // each one.
        const double pelletNoise = tick.band(rng.noise() * clicks, 2600.0, 1.2);
        return 0.6 * thud + 0.8 * burst + 1.2 * crunch + 1.4 * pelletNoise;
    });
}

Samples m16Hit() {
    Rng rng(102);
    Osc tone, body;
    Svf snap;
    return render(0.14, [&](double t) {
        const double crack = snap.band(rng.noise(), 3200.0, 1.5) * hit(t, 0.0005, 0.012);
        const double tick = tone.sine(glide(t, 1400.0, 700.0, 0.03)) * hit(t, 0.0008, 0.018);
        const double thump = body.sine(glide(t, 160.0, 100.0, 0.05)) * hit(t, 0.002, 0.03);
        return 2.0 * crack + 0.4 * tick + 0.35 * thump;
    });
}

Samples flameHit() {
    Rng rng(103);
    Svf sizzle, roar, spark;
    double crackle = 0.0;
    return render(0.5, [&](double t) {
        // Hold 0.3 s plus release 0.2 s fill the 0.5 s rendered.
        const double env = adsr(t, 0.3, 0.03, 0.1, 0.6, 0.2);
        const double hiss = sizzle.high(rng.noise(), 2500.0) * env;
        const double low = roar.low(rng.noise(), 600.0) * env;
        // A chance of 0.0035 per sample is about 154 pops a second. The second draw, for the
        // strength, happens only when a pop starts.
        if (rng.unit() < 0.0035) crackle = 0.5 + 0.5 * rng.unit();
        // The strength halves in about 10 samples, so a pop is a tiny burst.
        crackle *= 0.93;
        const double pops = spark.band(rng.noise() * crackle, 4000.0, 2.0) * std::min(1.0, env * 1.5);
        return 0.45 * hiss + 0.7 * low + 2.0 * pops;
    });
}

Samples crossbowHit() {
    Rng rng(104);
    Osc knock, wood1, wood2, buzz;
    OnePole buzzLp;
    return render(0.28, [&](double t) {
        const double thunk = knock.sine(glide(t, 240.0, 140.0, 0.05)) * hit(t, 0.001, 0.04);
        const double wood = (wood1.sine(480.0) + 0.6 * wood2.sine(1130.0)) * hit(t, 0.0005, 0.022);
        const double click = rng.noise() * hit(t, 0.0002, 0.0025);
        // The bolt quivering after it sticks.
        const double wobble = 0.5 + 0.5 * std::sin(kTwoPi * 26.0 * t);
        // The envelope starts 20 ms late, while the saw and the wobble have been running since
        // time 0.
        const double quiver = buzzLp.lowpass(buzz.saw(190.0), 1400.0) * wobble * hit(t - 0.02, 0.01, 0.07);
        return 0.9 * thunk + 0.5 * wood + 0.4 * click + 0.35 * quiver;
    });
}

// ---------------------------------------------------------------------------------------
// Rewards and UI

/// A bell-like tone: sine with a bright, quickly fading overtone.
double bell(Osc& a, Osc& b, Osc& c, double hz, double t, double tau) {
    // Returning early leaves the oscillators unmoved, so a delayed bell starts at phase 0, where
    // the sine is zero, and does not click.
    if (t < 0.0) return 0.0;
    return hit(t, 0.002, tau) * a.sine(hz) + 0.45 * hit(t, 0.001, tau * 0.35) * b.sine(hz * 2.76) +
           0.3 * hit(t, 0.002, tau * 0.6) * c.sine(hz * 2.0);
}

Samples killPaid() {
    // Three oscillators for each of the two notes; sharing them would mix up the phases where the
    // notes overlap.
    std::array<Osc, 6> o;
    return render(0.48, [&](double t) {
        return bell(o[0], o[1], o[2], midiToHz(88), t, 0.12) + bell(o[3], o[4], o[5], midiToHz(95), t - 0.075, 0.16);
    });
}

Samples coin() {
    Osc sq;
    OnePole lp;
    return render(0.3, [&](double t) {
        const bool first = t < 0.06;
        const double hz = first ? midiToHz(83) : midiToHz(88);
        // The first note holds at full level. At 0.06 s the envelope restarts from zero with a
        // fast attack, so the second note is struck anew and then fades.
        const double env = first ? 1.0 : hit(t - 0.06, 0.0005, 0.08);
        return lp.lowpass(sq.pulse(hz, 0.5), 6000.0) * env;
    });
}

Samples click() {
    Osc hi, top, body;
    return render(0.1, [&](double t) {
        return 0.6 * hi.sine(1900.0) * hit(t, 0.0003, 0.005) + 0.3 * top.sine(3600.0) * hit(t, 0.0002, 0.0025) +
               0.4 * body.sine(620.0) * hit(t, 0.0008, 0.01);
    });
}

// ---------------------------------------------------------------------------------------
// Explosives (effects 5 to 8)

Samples thrown() {
    Rng rng(105);
    Svf air;
    return render(0.42, [&](double t) {
        const double u = t / 0.42;
        // The centre climbs from 400 to 2700 Hz at u = 0.38, is back at 400 by u = 0.77, and stays
        // there.
        const double sweep = 400.0 + 2300.0 * std::sin(kPi * std::min(u * 1.3, 1.0));
        // The squared sine is zero at both ends, so the sound swells and dies without an edge.
        const double env = std::pow(std::sin(kPi * u), 2.0);
        const double tumble = 0.65 + 0.35 * std::sin(kTwoPi * 14.0 * t);
        return air.band(rng.noise(), sweep, 2.5) * env * tumble;
    });
}

Samples freezeDropped() {
    Rng rng(106);
    constexpr std::array<double, 5> kNotes{3951.1, 3136.0, 2637.0, 2349.3, 2093.0};
    std::array<Osc, 5> carriers, modulators;
    Svf frost, gust;
    double crackle = 0.0;
    return render(0.75, [&](double t) {
        double chime = 0.0;
        for (std::size_t k = 0; k < kNotes.size(); ++k) {
            // The notes enter 45 ms apart, from the highest down.
            const double start = 0.045 * double(k);
            const double env = hit(t - start, 0.002, 0.2);
            // Frequency modulation with a fading index gives a glassy attack.
            const double mod = modulators[k].sine(kNotes[k] * 3.5) * 2.5 * hit(t - start, 0.001, 0.05);
            // mod peaks at 2.5, so the pitch swings by up to 5 %; as its envelope fades, the tone
            // turns into a plain sine.
            chime += env * carriers[k].sine(kNotes[k] * (1.0 + 0.02 * mod));
        }
        if (rng.unit() < 0.002) crackle = rng.unit();
        crackle *= 0.9;
        const double ice = frost.high(rng.noise() * crackle, 5000.0);
        const double whoomp = gust.low(rng.noise(), glide(t, 1500.0, 300.0, 0.4)) * hit(t, 0.02, 0.15);
        return 0.35 * chime + 0.9 * ice + 0.5 * whoomp;
    });
}

Samples acidRainDropped() {
    Rng rng(107);
    struct Drip {
        double start, from, to;
    };
    std::vector<Drip> drips;
    // Each drip starts between 0.04 and 0.59 s and rises in pitch. A braced list evaluates its
    // items from left to right, so the random draws keep their order whatever the compiler.
    for (int i = 0; i < 12; ++i)
        drips.push_back({0.04 + 0.55 * rng.unit(), 500.0 + 300.0 * rng.unit(), 1300.0 + 900.0 * rng.unit()});
    std::vector<Osc> oscs(drips.size());
    Svf fizz;
    return render(0.72, [&](double t) {
        const double hiss = fizz.high(rng.noise(), 3000.0) * adsr(t, 0.45, 0.08, 0.1, 0.8, 0.25);
        double bloops = 0.0;
        for (std::size_t k = 0; k < drips.size(); ++k) {
            const double u = t - drips[k].start;
            // Before the drip starts its pitch is held at from; a negative time would bend it the
            // wrong way.
            const double hz = glide(std::max(u, 0.0), drips[k].from, drips[k].to, 0.03);
            bloops += oscs[k].sine(hz) * hit(u, 0.002, 0.018);
        }
        return 0.3 * hiss + 0.6 * bloops;
    });
}

Samples oilCanHit() {
    Rng rng(108);
    constexpr std::array<double, 7> kRatios{1.0, 1.58, 2.31, 2.93, 3.87, 4.71, 5.6};
    std::array<Osc, 7> partials, beats;
    Osc hollow;
    Svf impact;
    return render(0.65, [&](double t) {
        double clang = 0.0;
        for (std::size_t k = 0; k < kRatios.size(); ++k) {
            const double hz = 420.0 * kRatios[k];
            // Higher partials die sooner: 0.35 s for the first, about 0.08 s for the seventh. The
            // ring therefore darkens as it fades.
            const double env = hit(t, 0.0008, 0.35 / (1.0 + 0.6 * double(k)));
            // A slightly detuned twin makes the metal shimmer.
            clang += env * (partials[k].sine(hz) + 0.5 * beats[k].sine(hz * 1.004)) / (1.0 + 0.4 * double(k));
        }
        const double bong = hollow.sine(glide(t, 200.0, 175.0, 0.1)) * hit(t, 0.002, 0.18);
        const double knock = impact.band(rng.noise(), 3000.0, 0.8) * hit(t, 0.0003, 0.005);
        return 0.5 * clang + 0.5 * bong + 0.8 * knock;
    });
}

// ---------------------------------------------------------------------------------------
// Enemies and the player

Samples enemyAttack() {
    Rng rng(109);
    Osc voice, punch;
    Svf formant, swipe, crunch;
    return render(0.38, [&](double t) {
        // Swings the level between 0.5 and 1 at 31 Hz, which makes the saw sound rough.
        const double rough = 0.75 + 0.25 * std::sin(kTwoPi * 31.0 * t);
        const double growl = formant.band(voice.saw(glide(t, 135.0, 92.0, 0.25)), 720.0, 3.0) * rough *
                             adsr(t, 0.2, 0.02, 0.1, 0.7, 0.1);
        // The swing takes 0.12 s, so it is almost over when the blow lands at 0.11 s.
        const double whoosh = swipe.band(rng.noise(), glide(t, 2200.0, 600.0, 0.12), 2.0) *
                              (t < 0.12 ? std::sin(kPi * t / 0.12) : 0.0);
        const double thud = punch.sine(glide(std::max(t - 0.11, 0.0), 130.0, 50.0, 0.08)) * hit(t - 0.11, 0.002, 0.07);
        const double smack = crunch.low(rng.noise(), 1200.0) * hit(t - 0.11, 0.0005, 0.015);
        return 0.9 * growl + 0.5 * whoosh + 1.0 * thud + 0.8 * smack;
    });
}

Samples bubblePop() {
    Rng rng(110);
    Osc blip;
    Svf pop;
    return render(0.15, [&](double t) {
        const double tone = blip.sine(glide(t, 450.0, 2300.0, 0.045)) * hit(t, 0.002, 0.028);
        const double snap = pop.high(rng.noise(), 4000.0) * hit(t - 0.035, 0.0003, 0.003);
        return tone + 0.6 * snap;
    });
}

Samples playerHit() {
    Rng rng(111);
    Osc low, buzz;
    Svf tone, grit;
    return render(0.45, [&](double t) {
        const double thud = low.sine(glide(t, 95.0, 40.0, 0.2)) * hit(t, 0.002, 0.12);
        const double ouch = tone.low(buzz.pulse(glide(t, 440.0, 170.0, 0.3), 0.4), 2000.0) * hit(t, 0.004, 0.12);
        const double crunch = grit.low(rng.noise(), 3000.0) * hit(t, 0.0005, 0.03);
        // tanh rounds off the peaks, which thickens the sound and keeps it within -1 and 1;
        // finish() sets the final level.
        return std::tanh(1.8 * (0.9 * thud + 0.5 * ouch + 0.6 * crunch));
    });
}

// ---------------------------------------------------------------------------------------
// Gun fire

Samples shotgunFire() {
    Rng rng(201);
    Osc boom, pumpTone;
    Svf blast, pump;
    return render(0.55, [&](double t) {
        const double noise = blast.low(rng.noise(), glide(t, 9000.0, 450.0, 0.18)) * hit(t, 0.001, 0.08);
        const double low = boom.sine(glide(t, 110.0, 55.0, 0.2)) * hit(t, 0.002, 0.1);
        // Pump action: two metallic clicks after the blast.
        const double clicks = hit(t - 0.33, 0.0005, 0.007) + 0.8 * hit(t - 0.41, 0.0005, 0.007);
        const double action = pump.band(rng.noise(), 2500.0, 3.0) * clicks + 0.3 * pumpTone.sine(1800.0) * clicks;
        // The pump clicks are added outside tanh, so the blast does not flatten them.
        return std::tanh(2.0 * (1.0 * noise + 0.7 * low)) + 0.8 * action;
    });
}

Samples m16Fire() {
    Rng rng(202);
    Osc body;
    Svf crack, tail;
    return render(0.18, [&](double t) {
        const double snap = crack.high(rng.noise(), 1000.0) * hit(t, 0.0004, 0.016);
        const double punch = body.sine(glide(t, 190.0, 90.0, 0.04)) * hit(t, 0.001, 0.03);
        const double ring = tail.band(rng.noise(), 1500.0, 2.0) * hit(t, 0.002, 0.05);
        return std::tanh(1.5 * (1.0 * snap + 0.5 * punch + 0.6 * ring));
    });
}

Samples flameFire() {
    Rng rng(203);
    Svf roar, body, ignite, flicker;
    return render(0.65, [&](double t) {
        // Noise below 18 Hz is a slow random drift, so the flame's level wanders around 1. It also
        // moves the centre of the mid band.
        const double wobble = 1.0 + 3.0 * flicker.low(rng.noise(), 18.0);
        const double env = adsr(t, 0.45, 0.06, 0.15, 0.75, 0.2);
        const double rumble = roar.low(rng.noise(), 900.0) * env * wobble;
        const double mid = body.band(rng.noise(), 320.0 + 150.0 * wobble, 1.2) * env;
        const double puff = ignite.band(rng.noise(), 1600.0, 1.0) * hit(t, 0.001, 0.03);
        return 0.8 * rumble + 0.8 * mid + 0.6 * puff;
    });
}

Samples crossbowFire() {
    Rng rng(204);
    // Plucked string: a noise burst recirculating through an averaging delay line.
    const std::size_t period = std::size_t(kRate / 196.0);
    std::vector<double> line(period);
    for (double& v : line) v = rng.noise();
    std::size_t pos = 0;
    Osc stock;
    Svf release;
    return render(0.4, [&](double t) {
        const std::size_t next = (pos + 1) % period;
        const double string = line[pos];
        // Averaging neighbours wears down high frequencies faster than low ones, and 0.996 adds a
        // slow overall loss. The result is stored in place and heard one lap later.
        line[pos] = 0.996 * 0.5 * (line[pos] + line[next]);
        pos = next;
        const double thwip = release.band(rng.noise(), glide(t, 3200.0, 900.0, 0.06), 3.0) * hit(t, 0.001, 0.025);
        const double thump = stock.sine(85.0) * hit(t, 0.001, 0.03);
        return 0.6 * string * hit(t, 0.0005, 0.12) + 0.7 * thwip + 0.5 * thump;
    });
}

// ---------------------------------------------------------------------------------------
// Level result jingles

/// A bright lead note: two detuned pulses through an opening low-pass.
Samples leadTone(double hz, double length, double vibratoDepth) {
    // The second pulse starts 0.37 of a cycle in, so the pair does not begin as one doubled wave.
    Osc a, b(0.37), vib;
    OnePole lp;
    const double tail = 0.15;
    // The extra tail is the release time, so the note reaches zero before the samples end.
    return render(length + tail, [&](double t) {
        // Vibrato grows over the first 0.2 s; a depth of 0.006 swings the pitch by up to 0.6 %.
        const double v = 1.0 + vibratoDepth * std::min(t / 0.2, 1.0) * vib.sine(5.5);
        // The 0.2 % detuning each way makes a slow beat: at 440 Hz the two differ by 1.76 Hz.
        const double raw = 0.5 * a.pulse(hz * v * 1.002, 0.25) + 0.5 * b.pulse(hz * v * 0.998, 0.25);
        const double cutoff = 1500.0 + 4000.0 * hit(t, 0.005, 0.15);
        return lp.lowpass(raw, cutoff) * adsr(t, length, 0.008, 0.08, 0.7, tail);
    });
}

Samples winJingle() {
    Samples out;
    constexpr std::array<int, 4> kRise{67, 72, 76, 79};
    // Four short rising notes 0.12 s apart; the last starts at 0.36 s, ahead of the held chord at
    // 0.5 s.
    for (std::size_t k = 0; k < kRise.size(); ++k)
        mixInto(out, leadTone(midiToHz(kRise[k]), 0.09, 0.0), samplesFor(0.12 * double(k)), 0.5);
    for (int note : {72, 76, 79, 84}) {
        Samples held = leadTone(midiToHz(note), 1.1, 0.006);
        // A slower decay on top of the note's own envelope, so the chord dies away instead of
        // standing at its sustain level.
        for (std::size_t i = 0; i < held.size(); ++i) held[i] *= static_cast<float>(std::exp(-double(i) / kRate / 0.8));
        mixInto(out, held, samplesFor(0.5), 0.35);
    }
    std::array<Osc, 3> sparkle;
    mixInto(out, render(1.6, [&](double t) { return bell(sparkle[0], sparkle[1], sparkle[2], midiToHz(96), t, 0.4); }),
            samplesFor(0.5), 0.3);
    Rng rng(301);
    Svf cymbal;
    mixInto(out, render(1.6, [&](double t) { return cymbal.high(rng.noise(), 6000.0) * hit(t, 0.001, 0.4); }),
            samplesFor(0.5), 0.25);
    // The longest parts start at 0.5 s and last 1.6 s; this fixes the total at 2.1 s.
    out.resize(static_cast<std::size_t>(samplesFor(2.1)), 0.0f);
    return out;
}

Samples loseSting() {
    Samples out;
    // A sagging "wah" per note: saw through a low-pass that opens and closes.
    auto wah = [](double hz, double length, double sag) {
        Osc saw, vib;
        Svf filter;
        // The oscillators and the filter are captured by reference. That holds because render()
        // finishes before wah returns.
        return render(length + 0.1, [&, hz, length, sag](double t) {
            // The pitch drifts to sag times its start over the note: 0.99 is a slight droop, 0.94
            // about a semitone.
            const double bend = glide(t, 1.0, sag, length);
            const double v = 1.0 + 0.01 * std::min(t / 0.3, 1.0) * vib.sine(4.5);
            // Opens the filter from 300 Hz to 2100 Hz at mid-note and closes it again.
            const double open = std::sin(kPi * std::min(t / length, 1.0));
            const double cutoff = 300.0 + 1800.0 * open;
            return filter.low(saw.saw(hz * bend * v), cutoff, 2.0) * adsr(t, length, 0.02, 0.05, 0.85, 0.1);
        });
    };
    constexpr std::array<int, 3> kFall{67, 66, 65};
    for (std::size_t k = 0; k < kFall.size(); ++k)
        mixInto(out, wah(midiToHz(kFall[k]), 0.28, 0.99), samplesFor(0.32 * double(k)), 0.6);
    // Starts at 3 x 0.32 s, straight after the three falling notes, and ends at 1.76 s, inside the
    // final 1.8 s.
    mixInto(out, wah(midiToHz(64), 0.7, 0.94), samplesFor(0.96), 0.6);
    Osc tom;
    mixInto(out, render(0.5, [&](double t) { return tom.sine(glide(t, 110.0, 55.0, 0.3)) * hit(t, 0.002, 0.15); }),
            samplesFor(0.96), 0.7);
    out.resize(static_cast<std::size_t>(samplesFor(1.8)), 0.0f);
    return out;
}

// ---------------------------------------------------------------------------------------
// Music loop: 16 bars at 140 beats a minute, rendered circularly so that the tails of the
// last bar ring on into the first and the loop point has no seam.

constexpr long kBeat = kRate * 60 / 140;  // 18900 samples
// 18900 divides evenly into 9450 and 4725. A tempo that leaves a remainder would let the steps
// drift against the beat.
constexpr long kEighth = kBeat / 2;
constexpr long kSixteenth = kBeat / 4;
constexpr int kBars = 16;
// 64 beats of 18900 are 1209600 samples, about 27.4 s. Loop buffers must have exactly this length.
constexpr long kLoopLength = kBars * 4 * kBeat;
// Rest and tie are both negative, so music() can skip them with one test for note < 0.
constexpr int kRest = -1;
constexpr int kTie = -2;

/// Adds `src` at `offset`, wrapping past the end of the loop to its start.
void mixLooped(Samples& loop, const Samples& src, long offset, double gain) {
    // The offset must not be negative. A note that starts near the end continues at the front of
    // the buffer, which makes the repeat seamless.
    for (std::size_t i = 0; i < src.size(); ++i)
        loop[(offset + long(i)) % kLoopLength] += static_cast<float>(gain * src[i]);
}

struct Chord {
    int root;                   // bass note
    std::array<int, 4> tones;   // arpeggio and pad notes
};

constexpr Chord kC{36, {60, 64, 67, 72}};
constexpr Chord kG{43, {59, 62, 67, 71}};
constexpr Chord kAm{45, {60, 64, 69, 72}};
constexpr Chord kF{41, {60, 65, 69, 72}};
// One chord for each bar, in step with the rows of kMelody.
constexpr std::array<Chord, kBars> kChords{kC, kG, kAm, kF, kC, kG, kF, kG, kAm, kF, kC, kG, kAm, kF, kG, kG};

// Melody in eighth-note slots: a MIDI note, kTie to hold the previous note, kRest for silence.
constexpr std::array<std::array<int, 8>, kBars> kMelody{{
    {76, kTie, 79, kTie, 84, kTie, 83, 81},
    {79, kTie, kTie, kTie, 74, kTie, 71, kTie},
    {72, kTie, 76, kTie, 81, kTie, 79, 76},
    {77, kTie, kTie, 76, 74, kTie, 72, kTie},
    {76, kTie, 79, kTie, 84, kTie, 86, 84},
    {83, kTie, 79, kTie, 74, kTie, 79, kTie},
    {81, kTie, 77, kTie, 72, kTie, 77, 81},
    {79, kTie, kTie, kTie, kRest, kRest, 74, 76},
    {76, kTie, 72, kTie, 69, kTie, 72, 76},
    {77, kTie, 81, kTie, 84, kTie, 81, 77},
    {79, kTie, 76, kTie, 72, kTie, 76, 79},
    {74, kTie, 79, kTie, 83, kTie, 81, 79},
    {81, kTie, 84, kTie, 88, kTie, 86, 84},
    {81, kTie, kTie, 77, 84, kTie, 81, kTie},
    {79, kTie, 83, kTie, 86, kTie, 83, 79},
    {74, kTie, kTie, kTie, 71, kTie, 74, kTie},
}};

Samples bassNote(double hz, double length) {
    Osc saw, sub;
    Svf lp;
    return render(length + 0.04, [&](double t) {
        // The pulse runs an octave below the saw to add weight.
        const double raw = 0.6 * saw.saw(hz) + 0.5 * sub.pulse(hz * 0.5, 0.5);
        const double cutoff = 250.0 + 1100.0 * hit(t, 0.003, 0.08);
        return lp.low(raw, cutoff, 1.1) * adsr(t, length, 0.004, 0.12, 0.6, 0.04);
    });
}

Samples arpNote(double hz) {
    Osc a, b, c;
    // After 0.3 s the decay still stands at about 4 %, so the fade is needed to avoid a click.
    return fadeOut(render(0.3, [&](double t) {
        return (a.sine(hz) + 0.3 * b.sine(2.0 * hz) + 0.12 * c.sine(3.0 * hz)) * hit(t, 0.002, 0.09);
    }));
}

Samples padChord(const Chord& chord, double length) {
    std::array<Osc, 8> oscs;
    // Spread phases keep the eight saws from jumping together at the start and making a sharp
    // peak.
    for (std::size_t k = 0; k < oscs.size(); ++k) oscs[k] = Osc(0.13 * double(k));
    Svf lp;
    return render(length + 0.4, [&](double t) {
        double sum = 0.0;
        for (std::size_t k = 0; k < chord.tones.size(); ++k) {
            const double hz = midiToHz(chord.tones[k]);
            // Two oscillators per chord tone, detuned 0.3 % up and down; four tones use all eight.
            sum += oscs[2 * k].saw(hz * 1.003) + oscs[2 * k + 1].saw(hz * 0.997);
        }
        return lp.low(sum, 1100.0) * adsr(t, length, 0.25, 0.2, 0.8, 0.4);
    });
}

Samples kick() {
    Osc body;
    return fadeOut(
        render(0.5, [&](double t) { return body.sine(glide(t, 150.0, 48.0, 0.08)) * hit(t, 0.001, 0.16); }));
}

Samples snare(std::uint32_t seed) {
    Rng rng(seed);
    Osc tone;
    Svf wires;
    return fadeOut(render(0.3, [&](double t) {
        return 0.8 * wires.high(rng.noise(), 1500.0) * hit(t, 0.001, 0.07) + 0.6 * tone.sine(190.0) * hit(t, 0.001, 0.04);
    }));
}

Samples hat(std::uint32_t seed, double tau) {
    Rng rng(seed);
    Svf hp;
    // Six time constants leave about 0.25 % of the level, so the length follows the decay.
    return fadeOut(render(6.0 * tau, [&](double t) { return hp.high(rng.noise(), 7500.0) * hit(t, 0.0005, tau); }));
}

/// Circular feedback echo: two passes so the echoes of the last bar reach the first.
void echoLooped(Samples& s, long delay, double feedback) {
    // Both passes rebuild s from this copy, so the second does not add the notes again. The first
    // pass starts with an ending that has no echoes yet; the second starts with one that does.
    const Samples dry = s;
    for (int pass = 0; pass < 2; ++pass)
        for (long i = 0; i < kLoopLength; ++i)
            s[i] = dry[i] + static_cast<float>(feedback * s[(i - delay + kLoopLength) % kLoopLength]);
}

Samples music() {
    // The melody has a buffer of its own so that the echo leaves the bass and drums dry.
    Samples lead(kLoopLength, 0.0f), bed(kLoopLength, 0.0f);
    const long bar = 4 * kBeat;

    for (int b = 0; b < kBars; ++b) {
        const long start = b * bar;
        for (int slot = 0; slot < 8; ++slot) {
            const int note = kMelody[b][slot];
            if (note < 0) continue;
            int slots = 1;
            // Counts the ties that follow, even into the next bar, but not past the last bar. The
            // 79 opening the second bar has three, so it lasts 4 slots.
            for (int next = b * 8 + slot + 1; next < kBars * 8 && kMelody[next / 8][next % 8] == kTie; ++next) ++slots;
            // Sounds for 90 % of its slots and then releases: 4 slots give about 0.77 s.
            const double length = (slots * kEighth) * 0.9 / kRate;
            mixLooped(lead, leadTone(midiToHz(note), length, 0.004), start + slot * kEighth, 0.34);
        }

        const Chord& chord = kChords[b];
        // Semitones above the root: 12 is the octave and 7 the fifth.
        constexpr std::array<int, 8> kBassSteps{0, 0, 12, 0, 0, 7, 12, 0};
        // 0.17 s plus the 0.04 s release just fits an eighth of 0.214 s, so bass notes do not
        // overlap.
        for (int step = 0; step < 8; ++step)
            mixLooped(bed, bassNote(midiToHz(chord.root + kBassSteps[step]), 0.17), start + step * kEighth, 0.32);

        constexpr std::array<int, 16> kArpUp{0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1, 0, 1, 2, 3};
        constexpr std::array<int, 16> kArpDown{3, 2, 1, 0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1, 0};
        // The second half of the loop mirrors the pattern. The numbers are indexes into
        // chord.tones, which run from low to high.
        const auto& arp = b < 8 ? kArpUp : kArpDown;
        for (int step = 0; step < 16; ++step)
            mixLooped(bed, arpNote(midiToHz(chord.tones[arp[step]])), start + step * kSixteenth, 0.08);

        // Held for a full bar; its 0.4 s release overlaps the next chord.
        mixLooped(bed, padChord(chord, 4.0 * kBeat / kRate), start, 0.025);

        // The kick uses no noise, so one rendering serves the whole bar.
        const Samples k = kick();
        for (long beat : {0L, 2L}) mixLooped(bed, k, start + beat * kBeat, 0.5);
        if (b % 2 == 1) mixLooped(bed, k, start + 3 * kBeat + kEighth, 0.4);
        // The seed depends on bar and beat, so successive strokes use different noise and do not
        // sound copied.
        for (long beat : {1L, 3L}) mixLooped(bed, snare(400 + b * 4 + beat), start + beat * kBeat, 0.4);
        // Eighths in the first half, sixteenths in the second, which lifts the energy.
        const int hats = b < 8 ? 8 : 16;
        const long hatStep = bar / hats;
        for (int h = 0; h < hats; ++h) {
            // Hats between the beats ring longer and louder than those on them.
            const bool offbeat = (h * hatStep) % kBeat != 0;
            mixLooped(bed, hat(600 + b * 16 + h, offbeat ? 0.03 : 0.015), start + h * hatStep, offbeat ? 0.09 : 0.05);
        }
        // A fill on the last beat leads back to the start: four sixteenths with gains of 0.16,
        // 0.22, 0.28 and 0.34.
        if (b == kBars - 1)
            for (int f = 0; f < 4; ++f)
                mixLooped(bed, snare(900 + f), start + 3 * kBeat + f * kSixteenth, 0.16 + 0.06 * f);
        // A long hat marks bars 1 and 9. At 3 s it outlasts its bar.
        if (b % 8 == 0) mixLooped(bed, hat(800 + b, 0.5), start, 0.12);
    }

    // The echo comes three eighths later, about 0.64 s, off the beat.
    echoLooped(lead, 3 * kEighth, 0.3);
    Samples out(kLoopLength);
    // DC blocker run round the loop twice, so its state at the start is the one at the end.
    OnePole dc;
    for (int pass = 0; pass < 2; ++pass)
        for (long i = 0; i < kLoopLength; ++i) {
            const double v = dc.highpass(lead[i] + bed[i], 20.0);
            if (pass == 1) out[i] = static_cast<float>(v);
        }
    float max = 0.0f;
    for (float v : out) max = std::max(max, std::abs(v));
    // One factor for the whole loop keeps the seam level, unlike a fade.
    for (float& v : out) v *= 0.85f / max;
    return out;
}

// ---------------------------------------------------------------------------------------
// Output

void put16(std::string& out, std::uint16_t v) {
    // WAV numbers are little-endian: 0x1234 is written as 34 12. put32 sends its low half first
    // for the same reason.
    out.push_back(char(v & 0xff));
    out.push_back(char(v >> 8));
}

void put32(std::string& out, std::uint32_t v) {
    put16(out, std::uint16_t(v & 0xffff));
    put16(out, std::uint16_t(v >> 16));
}

/// 16-bit mono PCM WAV bytes of `samples` (expected in [-1, 1]).
std::string wavBytes(const Samples& samples) {
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The size counts what follows this field: the 44-byte header less its first 8, plus the data.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kRate);
    // Bytes per second: one channel of two bytes per sample.
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (float v : samples) {
        // 1.0 becomes 32767 and -1.0 becomes -32767; leaving out -32768 keeps both sides
        // symmetric.
        const long q = std::clamp(std::lround(double(v) * 32767.0), -32767L, 32767L);
        // The signed value is stored as its bit pattern, so -1 becomes ffff.
        put16(out, std::uint16_t(std::int16_t(q)));
    }
    return out;
}

/// Writes through a temporary file and renames it, so a failure never leaves a torn file.
bool writeFile(const std::filesystem::path& path, const std::string& bytes) {
    // The temporary file stands beside its target, so the rename stays within one file system.
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    {
        // The inner block closes the file before it is renamed.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        // The flush brings out write errors that buffering would hide, such as a full disk.
        if (!f.write(bytes.data(), std::streamsize(bytes.size())) || !f.flush()) {
            std::fprintf(stderr, "synth_audio: cannot write '%s'\n", tmp.string().c_str());
            std::error_code ignored;
            std::filesystem::remove(tmp, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::fprintf(stderr, "synth_audio: cannot rename '%s' to '%s': %s\n", tmp.string().c_str(),
                     path.string().c_str(), ec.message().c_str());
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

struct Sound {
    const char* name;
    Samples (*make)();
    // Peak level for finish(); 0 marks a sound that sets its own level and skips it.
    double peak;
};

const std::array<Sound, 21> kSounds{{
    {"effect0", shotgunHit, 0.9},      {"effect1", m16Hit, 0.85},       {"effect2", flameHit, 0.8},
    {"effect3", crossbowHit, 0.85},    {"effect4", killPaid, 0.7},      {"effect5", thrown, 0.75},
    {"effect6", freezeDropped, 0.75},  {"effect7", acidRainDropped, 0.75}, {"effect8", oilCanHit, 0.85},
    {"effect9", enemyAttack, 0.85},    {"effect10", bubblePop, 0.7},    {"effect11", playerHit, 0.9},
    {"fire0", shotgunFire, 0.9},       {"fire1", m16Fire, 0.85},        {"fire2", flameFire, 0.8},
    {"fire3", crossbowFire, 0.8},      {"click", click, 0.5},           {"win", winJingle, 0.8},
    {"lose", loseSting, 0.8},          {"coin", coin, 0.6},             {"music", music, 0.0},
}};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '\0') {
        std::fprintf(stderr, "usage: synth_audio OUT_DIR\n  writes the game's sound effects and music as WAV files into OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        std::fprintf(stderr, "synth_audio: cannot use '%s' as output directory: %s\n", dir.string().c_str(),
                     ec ? ec.message().c_str() : "not a directory");
        return 1;
    }
    for (const Sound& sound : kSounds) {
        // Music is scaled while it is mixed; it must not pass through finish(), whose fades
        // would break the loop.
        Samples s = sound.peak > 0.0 ? finish(sound.make(), sound.peak) : sound.make();
        // Checked before conversion, because wavBytes() clamps and would hide clipping, and
        // rounding a NaN has no defined result.
        if (!std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v) && std::abs(v) <= 1.0f; })) {
            std::fprintf(stderr, "synth_audio: '%s' came out non-finite or clipped\n", sound.name);
            return 1;
        }
        // Stops at the first failure; files already written stay in place.
        if (!writeFile(dir / (std::string(sound.name) + ".wav"), wavBytes(s))) return 1;
    }
    return 0;
}
