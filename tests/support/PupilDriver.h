#pragma once
// Brings a pupil's run to given scores through its own operations, as the
// pupil's presses, double clicks and drops would.

#include "PupilRun.h"

#include <cstdint>

namespace pupil {

struct Scores {
    int L = 0, R = 0, Dbl = 0, M = 0, G1 = 0, G2 = 0;
};

// Scores of at most 10 for the exercises; at 10 an exercise is not yet
// completed (that takes one more press), except the drag, whose tenth drop
// completes it.
inline void reach(mouse::PupilRun& run, const Scores& s) {
    using mouse::Button;
    using mouse::Step;
    if (s.L > 0) {
        run.setStep(Step::L);
        run.pressSurface(Button::Left);
        for (int i = 1; i < s.L; ++i)
            run.pressTarget(Button::Left);
    }
    if (s.R > 0) {
        run.setStep(Step::R);
        run.pressSurface(Button::Right);
        for (int i = 1; i < s.R; ++i)
            run.pressTarget(Button::Right);
    }
    if (s.Dbl > 0) {
        run.setStep(Step::Dbl);
        run.doubleClickSurface();
        for (int i = 1; i < s.Dbl; ++i)
            run.doubleClickTarget();
    }
    if (s.M > 0) {
        run.setStep(Step::Mov);
        for (int i = 0; i < s.M; ++i)
            run.dropOnBox();
    }
    run.writeG1(static_cast<std::int16_t>(s.G1));
    run.writeG2(static_cast<std::int16_t>(s.G2));
    run.setStep(Step::Intro);
}

} // namespace pupil
