#include "studio/studio_part.h"

#include "audio/divezeduz.h"
#include "studio/studio_scene.h"
#include "timeline/frame_clock.h"

bool StudioPart::advance() {
  const ShowContext& show = context();
  if (show.studio && show.clock)
    show.studio->advance(show.clock->deltaSeconds(), show.clock->deltaFrames());
  return StateGroup::advance();
}

void StudioPart::render() {
  StudioScene* studio = context().studio;
  if (!studio) {
    StateGroup::render();
    return;
  }
  studio->renderStudio(disable);
  StateGroup::render();
  studio->renderer().endStrokes();
  if (Divezeduz* arcs = context().arcs) arcs->drawArcs();
}

void StudioPart::read(Serializer::ElementReader& reader) {
  Layer::read(reader);
  while (Serializer::ElementReader* child = reader.nextChild())
    if (child->name() == "disable") child->readText(&disable);
  reader.rewind();
}
