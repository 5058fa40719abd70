#pragma once

// Until the screens exist: the first tap on the home state starts a run, a death that would
// offer a revive plays the fall, the game over waits for a tap to start afresh, and a plain
// counter keeps the score.
void BuildStandIns();
int StandInScore();
