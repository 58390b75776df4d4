// Recording the show to a video file, and the progress line of a recording.
#pragma once

#include "record/progress_line.h"
#include "record/video_file_writer.h"
