#pragma once
// pulsewright-render: the clips of its sources rendered (or listed) with the window's own
// logic and settings, without a window. Returns the process's exit status:
// 0 done, 1 a render failed, 2 bad arguments or a source refused something.

#include "base/platform.h"
#include "render/vitc_render_step.h"

#include <QStringList>

#include <functional>
#include <memory>

// Makes the movie step of a render. The program that starts for every run paints no movies
// (see cliApplication) and has none: a run of it that asks for movies fails.
using MovieStepMaker = std::function<std::unique_ptr<VitcRenderStep>(VitcRenderStep::Finished)>;

int runRenderCli(const QStringList& arguments, const MovieStepMaker& makeMovieStep = {},
    const Platform& platform = Platform::current());

// What a run needs, decided from its arguments before anything is made: nothing for --help
// or a usage error, a core application for LTC files and lists, and for movies a GUI
// application (fonts, the platform plugin) in "pulsewright-render-movies", which links the
// painting libraries the other runs never load.
enum class CliApplication { None, Core, Gui };
CliApplication cliApplication(const QStringList& arguments);
