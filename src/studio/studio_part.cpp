/*
 * A layer that wraps its child layers in the studio scene's render and stroke pass, the scene
 * being found through the show context; without a studio scene it renders as a plain group.
 */
#include "studio/studio_part.h"

#include "audio/divezeduz.h"
#include "studio/studio_scene.h"
#include "timeline/frame_clock.h"

bool StudioPart::advance() {
  const ShowContext& show = context();
  StudioScene* studio = show.find<StudioScene>();
  if (studio && show.clock) studio->advance(show.clock->deltaSeconds(), show.clock->deltaFrames());
  return StateGroup::advance();
}

void StudioPart::render() {
  StudioScene* studio = context().find<StudioScene>();
  if (!studio) {
    StateGroup::render();
    return;
  }
  studio->renderStudio(disable);
  StateGroup::render();
  studio->renderer().endStrokes();
  if (Divezeduz* arcs = context().find<Divezeduz>()) arcs->drawArcs();
}

void StudioPart::read(Serializer::ElementReader& reader) {
  Layer::read(reader);
  // Reads from the cursor up to the first non-element child; a later disable overrides an earlier
  // one.
  while (Serializer::ElementReader* child = reader.nextChild())
    if (child->name() == "disable") child->readText(&disable);
  reader.rewind();
}
