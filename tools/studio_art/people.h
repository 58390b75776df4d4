// The two people of the show.
#pragma once

#include "person.h"

// Older, steady and serious: silver hair combed back, glasses, navy suit,
// brick-red tie.
PersonLook anchorLook();
// Younger and livelier: thick dark hair, a short beard, raised brows and a
// smile, a teal jacket over an open cream shirt.
PersonLook commentatorLook();
