/*
 * Builds the in-game screen as a full-size root whose controller holds plain pointers to three
 * sub-views.
 */
#include "content/views/IngameView.h"

#include "content/views/EndGameView.h"
#include "content/views/PlayingView.h"
#include "content/views/ReviveView.h"
#include "content/views/ViewKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "screens/IngameViewController.h"

namespace brelloq::views {

IngameViewController& BuildIngameView(engine::GameObject& parent) {
  engine::GameObject& view = AddFullRect(parent, "Ingame View").gameObject();
  view.SetActive(false);
  auto& ingame = view.AddComponent<IngameViewController>();
  // Each sub-view is built as a child of this view, so the order here is also their order among
  // its children.
  ingame.playingViewControl = &BuildPlayingView(view);
  ingame.reviveViewControl = &BuildReviveView(view);
  ingame.endGameViewControl = &BuildEndGameView(view);
  return ingame;
}

}  // namespace brelloq::views
