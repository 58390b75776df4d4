#include "app/layer_types.h"

#include "audio/divezeduz.h"
#include "audio/sound_layer.h"
#include "news/news_layers.h"
#include "news/speech_state.h"
#include "render/basic_layers.h"
#include "studio/studio_part.h"
#include "timeline/camera_layer.h"

// Builds the map from a layer type name to the builder that creates layers of that type. Every
// builder is a plain LayerBuilder except the "divezeduz" one, which receives the show context.
LayerRegistry showLayerTypes(ShowContext& context) {
  // Each layer type of the show adds itself here when it exists.
  LayerRegistry types;
  types["fade"] = std::make_shared<LayerBuilder<Fade>>();
  types["text"] = std::make_shared<LayerBuilder<TextLayer>>();
  types["credits"] = std::make_shared<LayerBuilder<EndCredtits>>();
  types["camera"] = std::make_shared<LayerBuilder<CameraLayer>>();
  types["sound"] = std::make_shared<LayerBuilder<SoundLayer>>();
  types["divezeduz"] = std::make_shared<DivezeduzBuilder>(context);
  types["speech"] = std::make_shared<LayerBuilder<SpeechState>>();
  // "news" and "news_story" both build NewsEventPlayer, so either name in the show's data makes
  // the same kind of layer.
  types["news"] = std::make_shared<LayerBuilder<NewsEventPlayer>>();
  types["news_story"] = std::make_shared<LayerBuilder<NewsEventPlayer>>();
  types["news_picture"] = std::make_shared<LayerBuilder<NewsPicture>>();
  types["studio"] = std::make_shared<LayerBuilder<StudioPart>>();
  return types;
}
