// The layers that tie the timeline to the news events:
//
//   <layer type="news"><index>3</index></layer>   (also "news_story")
//     makes event 3 the one on screen when it starts: the studio shows its
//     headline and picture. An index past the events shows none.
//   <layer type="news_picture"/>
//     a plain layer, kept for the part files that name it.
#pragma once

#include "timeline/layer.h"

class NewsEventPlayer : public Layer {
 public:
  void start(uint32_t now) override;
  // Only the "index" children (the last with text wins); not even startTime
  // and length.
  void read(Serializer::ElementReader& reader) override;

  int index = 0;
};

class NewsPicture : public Layer {};
