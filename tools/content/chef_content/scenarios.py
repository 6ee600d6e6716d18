"""The chef scenarios, played headless through the real scenes."""


def chef_scenarios():
    pass
