#pragma once
// Guide: the six-step tutorial. It shows one hint picture per step and keeps its
// progress in the saved GuideStep; the parts where the player acts call the
// steps, each only while GuideStep has the value that belongs to it. It starts
// again at every start of the game until step 6 has been finished.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SingleInstance.h"

#include <vector>

namespace platform {
class SceneObject;
}

class Guide : public platform::SingleInstance<Guide> {
 public:
  static constexpr int kFinishedAfter = 5;    // a GuideStep above this: finished
  static constexpr int kStep6Increment = 2;   // step 6 ends on 7, not 6
  static constexpr float kStep6Delay = 2.0f;  // seconds from the end of step 5 to step 6

  // The tutorial of the current world; a bare one (without pictures) is made when there is none.
  static Guide* Instance();

  const char* ClassName() const override { return "Guide"; }
  void DumpState(nlohmann::json& out) const override;

  std::vector<platform::Ref<platform::SceneObject>> AllImage;  // hint pictures 0..4, hidden in the scene

  void StartStep1();
  void FinishStep1();
  void StartStep2();
  void FinishStep2();
  void StartStep3();
  void FinishStep3();
  void StartStep4();
  void FinishStep4();
  void StartStep5();
  void FinishStep5();
  void StartStep6();
  void FinishStep6();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ShowImage(size_t index, bool show) const;
  static void AddGuideStep(int amount);

  bool madeOnDemand_ = false;  // made by Instance(), not by the scene
};
