/*
 * Points the news manager at a layer's event when the layer starts, using the index read from the
 * layer's children.
 */
#include "news/news_layers.h"

#include "news/news_manager.h"

void NewsEventPlayer::start(uint32_t now) {
  StateGroup::start(now);
  // Without a NewsManager in the context, nothing is set.
  if (NewsManager* news = context().find<NewsManager>()) news->setCurrent(index);
}

void NewsEventPlayer::read(Serializer::ElementReader& reader) {
  while (Serializer::ElementReader* child = reader.nextChild()) {
    int32_t value = 0;
    if (child->name() == "index" && child->readInt(&value)) index = value;
  }
  reader.rewind();
}
